// Reads the host's packed B-spline data: header doubles that each carry two 32-bit
// integers (low half first), then runs of doubles. Every read is checked against the
// size of the data, so a header that claims more than the host gave is caught.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

class MDLPackedReader {
public:
    explicit MDLPackedReader(const std::vector<double>& data) : m_data(data) {}

    // The two integers of the next double; 0, 0 past the end.
    bool Pair(int& low, int& high) {
        low = high = 0;
        if (m_next >= m_data.size()) return false;
        std::uint64_t bits;
        std::memcpy(&bits, &m_data[m_next++], sizeof bits);
        low = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
        high = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
        return true;
    }

    // The next n doubles; false, and nothing taken, when fewer are left.
    bool Take(size_t n, std::vector<double>& out) {
        if (n > m_data.size() - m_next) return false;
        out.assign(m_data.begin() + m_next, m_data.begin() + m_next + n);
        m_next += n;
        return true;
    }

    size_t Remaining() const { return m_data.size() - m_next; }

private:
    const std::vector<double>& m_data;
    size_t m_next = 0;
};
