// Preferences by id (boolean, integer, double) as the application and documents
// keep them. An id never written reads as false, 0 or 0.0.
#pragma once

#include <map>

#include "hostsim/HsObject.h"

// Three separate maps keyed by id, so the same id can hold a boolean, an integer and a double at
// once without one replacing another. The getters go through Read and the setters through Write,
// and the maps are public, so code can also seed or inspect them directly.
class HsPrefs {
public:
    std::map<LONG, bool> bools;
    std::map<LONG, LONG> ints;
    std::map<LONG, double> doubles;

    // The interface methods, with op as their fault point.
    HRESULT GetBool(const char* op, LONG id, VARIANT_BOOL* value) {
        // True goes out as 1, not as the Automation VARIANT_TRUE of -1, so a caller tests it
        // against zero.
        HS_CHECK_OUT(value);
        HS_FAULT(op);
        *value = Read(bools, id) ? 1 : 0;
        return S_OK;
    }
    HRESULT SetBool(const char* op, LONG id, VARIANT_BOOL value, VARIANT_BOOL* done) {
        // The comparison turns 1 and -1 alike into true, and its bool type lets T match the map's
        // value type.
        return Write(op, bools, id, value != 0, done);
    }
    HRESULT GetInt(const char* op, LONG id, LONG* value) {
        HS_CHECK_OUT(value);
        HS_FAULT(op);
        *value = Read(ints, id);
        return S_OK;
    }
    HRESULT SetInt(const char* op, LONG id, LONG value, VARIANT_BOOL* done) {
        return Write(op, ints, id, value, done);
    }
    HRESULT GetDouble(const char* op, LONG id, double* value) {
        HS_CHECK_OUT(value);
        HS_FAULT(op);
        *value = Read(doubles, id);
        return S_OK;
    }
    HRESULT SetDouble(const char* op, LONG id, double value, VARIANT_BOOL* done) {
        return Write(op, doubles, id, value, done);
    }

    template <class T> static T Read(const std::map<LONG, T>& prefs, LONG id) {
        // A lookup by find leaves the map as it is, where operator[] would add an entry for each
        // id asked about.
        auto it = prefs.find(id);
        return it == prefs.end() ? T() : it->second;
    }

private:
    template <class T>
    static HRESULT Write(const char* op, std::map<LONG, T>& prefs, LONG id, T value, VARIANT_BOOL* done) {
        HS_CHECK_OUT(done);
        // The fault point comes before the store, so a call that stops here leaves the old value
        // in place.
        HS_FAULT(op);
        prefs[id] = value;
        *done = 1;
        return S_OK;
    }
};
