// modKvThinWall: the thin wall of a loft, sweep, extrusion or revolution, read from
// and written to the host's feature data through the four calls its data interface
// has for it. It works on the adapter's own parameters: the thin type, the thickness
// of direction 1 and that of direction 2, which only type 3 (a wall on both sides)
// uses. A loft or sweep holds the host's type 1 as 0 with a flag (typeOne) and puts
// it back as 1; an extrusion or revolution holds the host's type as it is (no flag).
// When the wall is read or written is the adapter's decision: a loft or sweep only
// when it is thin, an extrusion or revolution always.
//
//   const modKvThinWallCalls<IKvLoftData, SHORT> kCalls = {&IKvLoftData::GetThinType, ...};
//   modKvThinWall(kCalls, ThinType, Thickness1, Thickness2, &ThinTypeOneFlag).Read(d, -1, note);
#pragma once

#include "com/kvcom.h"
#include "model/modParam.h"

template <class I, class Type> struct modKvThinWallCalls {
    HRESULT (I::*getType)(Type*);
    HRESULT (I::*putType)(Type);
    HRESULT (I::*getThickness)(VARIANT_BOOL forward, double*);
    HRESULT (I::*putThickness)(VARIANT_BOOL forward, double);
};

// Whether the read asks for the second thickness only for type 3 (0.0 for the other
// types) or for every type, keeping what the host answers but noting its failure only
// for type 3, whose write puts it back.
enum class modKvSecondThickness { TypeThreeOnly, EveryType };

template <class I, class Type, class Held> class modKvThinWall {
public:
    modKvThinWall(const modKvThinWallCalls<I, Type>& calls, modParam<Held>& type, modParam<double>& thickness1,
                  modParam<double>& thickness2, modParam<bool>* typeOne = nullptr)
        : m_calls(calls), m_type(type), m_thickness1(thickness1), m_thickness2(thickness2), m_typeOne(typeOne) {}

    // Reads the type (preset stays where the host does not answer), then the
    // thicknesses; note (HRESULT) sees each read the write puts back.
    template <class Note>
    void Read(I* data, Type preset, Note note, modKvSecondThickness second = modKvSecondThickness::TypeThreeOnly) {
        Type type = preset;
        note((data->*m_calls.getType)(&type));
        if (m_typeOne) {
            m_typeOne->value = type == 1;
            if (type == 1) type = 0;
        }
        m_type.value = type;
        m_thickness1.value = Thickness(data, 1, true, note);
        const bool typeThree = m_type.value == 3;
        const bool asked = typeThree || second == modKvSecondThickness::EveryType;
        m_thickness2.value = asked ? Thickness(data, 0, typeThree, note) : 0.0;
    }

    // Puts the type, then what between () -> bool puts, then the first thickness and,
    // for type 3, the second; false at the first put that fails.
    template <class Between> bool Put(I* data, Between between) const {
        return SUCCEEDED((data->*m_calls.putType)(HostType())) && between() &&
               SUCCEEDED((data->*m_calls.putThickness)(1, m_thickness1.value)) &&
               (m_type.value != 3 || SUCCEEDED((data->*m_calls.putThickness)(0, m_thickness2.value)));
    }
    bool Put(I* data) const {
        return Put(data, [] { return true; });
    }

    // Takes of source's values those it set (CopyIfSet) that its type uses.
    void TakeSet(const modKvThinWall& source) {
        CopyIfSet(m_type, source.m_type);
        if (source.m_type.value == 0 && m_typeOne && source.m_typeOne) CopyIfSet(*m_typeOne, *source.m_typeOne);
        CopyIfSet(m_thickness1, source.m_thickness1);
        if (source.m_type.value == 3) CopyIfSet(m_thickness2, source.m_thickness2);
    }

private:
    Type HostType() const {
        if (m_typeOne && m_type.value == 0) return Type(m_typeOne->value ? 1 : 0);
        return Type(m_type.value);
    }
    template <class Note> double Thickness(I* data, VARIANT_BOOL forward, bool putBack, Note note) const {
        double value = 0.0;
        const HRESULT hr = (data->*m_calls.getThickness)(forward, &value);
        if (putBack) note(hr);
        return value;
    }

    const modKvThinWallCalls<I, Type>& m_calls;
    modParam<Held>& m_type;
    modParam<double>& m_thickness1;
    modParam<double>& m_thickness2;
    modParam<bool>* m_typeOne;
};
