// The result record of every host-level operation: a code and a value, returned by
// value instead of throwing.
//
// Codes: 0 success, 1 a host call failed, 2 the handle holds no host pointer, 3 the
// query does not apply to the entity's geometry kind. The value starts as the empty
// form of T (false, 0, 0.0, the origin, the empty box, a handle without pointer) and
// is set only on success. A record that holds a handle owns that handle's reference.
#pragma once

#include <cstdint>

enum : std::uint32_t {
    MIL_RESULT_OK = 0,
    MIL_RESULT_HOST_FAILED = 1,
    MIL_RESULT_NULL_ENTITY = 2,
    MIL_RESULT_WRONG_KIND = 3,
};

template <class T> class MILResult {
public:
    MILResult() : m_code(MIL_RESULT_OK), m_value() {}
    MILResult(const T& value, std::uint32_t code) : m_code(code), m_value(value) {}

    std::uint32_t GetCode() const { return m_code; }
    void SetCode(std::uint32_t code) { m_code = code; }
    T GetValue() const { return m_value; }
    void SetValue(const T& value) { m_value = value; }

private:
    std::uint32_t m_code;
    T m_value;
};
