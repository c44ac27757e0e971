// Preferences of a simulated document: typed preferences, units and the document option.
#include "hostsim/HsDocument.h"

#include <algorithm>
#include <cwctype>

#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsSketch.h"
#include "hostsim/HsText.h"
#include "hostsim/brep/HsBrepEnum.h"

HRESULT HsDocOption::Refresh() {
    HS_FAULT("IKvDocOption::Refresh");
    // flag_ is the option's own copy of the document preference, and GetFlag answers from that
    // copy. A change made to the preference elsewhere shows up in GetFlag only after Refresh.
    flag_ = doc_->BoolPrefs()[kOptionPref];
    return S_OK;
}

HRESULT HsDocOption::GetFlag(VARIANT_BOOL* flag) {
    HS_CHECK_OUT(flag);
    HS_FAULT("IKvDocOption::GetFlag");
    *flag = flag_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocOption::SetFlag(VARIANT_BOOL flag, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvDocOption::SetFlag");
    // Any non-zero value counts as true, so 1 and VARIANT_TRUE (-1) do the same. Copy and
    // preference are written together, so no Refresh is needed after this call.
    flag_ = flag != 0;
    doc_->BoolPrefs()[kOptionPref] = flag_;
    *done = 1;
    return S_OK;
}

HRESULT HsDocument::GetBoolPref(LONG id, VARIANT_BOOL* value) {
    // The typed preference methods leave the work to prefs_ and pass their own interface method
    // name along with the arguments.
    return prefs_.GetBool("IKvModelDoc::GetBoolPref", id, value);
}

HRESULT HsDocument::SetBoolPref(LONG id, VARIANT_BOOL value, VARIANT_BOOL* done) {
    return prefs_.SetBool("IKvModelDoc::SetBoolPref", id, value, done);
}

HRESULT HsDocument::GetIntPref(LONG id, LONG* value) {
    return prefs_.GetInt("IKvModelDoc::GetIntPref", id, value);
}

HRESULT HsDocument::SetIntPref(LONG id, LONG value, VARIANT_BOOL* done) {
    return prefs_.SetInt("IKvModelDoc::SetIntPref", id, value, done);
}

HRESULT HsDocument::GetDoublePref(LONG id, double* value) {
    return prefs_.GetDouble("IKvModelDoc::GetDoublePref", id, value);
}

HRESULT HsDocument::SetDoublePref(LONG id, double value, VARIANT_BOOL* done) {
    return prefs_.SetDouble("IKvModelDoc::SetDoublePref", id, value, done);
}

HRESULT HsDocument::GetUserUnits(LONG kind, IDispatch** units) {
    HS_CHECK_OUT(units);
    // Kind 0 is the length units and kind 1 the angle units. Other values are refused, as the
    // choice further down would take them for angle.
    if (kind != 0 && kind != 1) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvModelDoc::GetUserUnits", units);
    *units = (kind == 0 ? lengthUnits_ : angleUnits_)->Hand<IKvUserUnits>();
    return S_OK;
}

// Hands out the same two unit objects as GetUserUnits, here typed as IKvUserUnits.
HRESULT HsDocument::GetDocUnits(LONG kind, IKvUserUnits** units) {
    HS_CHECK_OUT(units);
    if (kind != 0 && kind != 1) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvModelDocEx::GetDocUnits", units);
    *units = (kind == 0 ? lengthUnits_ : angleUnits_)->Hand<IKvUserUnits>();
    return S_OK;
}

HRESULT HsDocument::GetOption(IKvDocOption** option) {
    HS_CHECK_OUT(option);
    HS_FAULT_OBJ("IKvModelDocEx::GetOption", option);
    // The document keeps one option object, so its callers share the same cached flag.
    return HsHandOut<IKvDocOption>(option_.get(), option);
}
