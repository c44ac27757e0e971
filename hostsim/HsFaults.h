// Fault injection of the simulated host: make the n-th call of a named operation
// fail.
//
// Operations are named "Interface::Method" (for example "IFeature::GetName",
// "IKvModelDoc::GetFirstFeature"); interface queries are named by HsQueryOp(iid).
// Calls are counted per operation from the last Clear (or from when the operation
// was armed, see Arm). A failing call answers E_FAIL and leaves its out values as
// they were; a NullObject fault makes a call that hands out an object succeed with a
// null object (for a query: E_NOINTERFACE with a null pointer). A Throw fault raises
// an HsThrownFault from inside the call, as a host that breaks down in the middle of
// a call would (for tests of a caller's last line of defence).
//
//   HsFaults::Instance().Arm("IFeature::GetName", 2);            // 2nd call from now fails
//   HsFaults::Instance().Arm(HsQueryOp(IID_ISketch), 1, HsFault::NullObject);
//   HsFaults::Instance().ArmFrom("IFeature::GetStatus", 1);      // every call from now
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "com/ComTypes.h"

#include <stdexcept>

enum class HsFault { None, Fail, NullObject, Throw };

struct HsThrownFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HsFaults {
public:
    static HsFaults& Instance();

    // The n-th call (1-based) of op from now fails with kind.
    void Arm(const std::string& op, int n, HsFault kind = HsFault::Fail);
    // Every call of op from the n-th on fails.
    void ArmFrom(const std::string& op, int n, HsFault kind = HsFault::Fail);
    // Disarms everything and forgets the counts.
    void Clear();
    // Calls of op since Clear.
    int CallCount(const std::string& op) const;
    // Every operation named since Clear with its calls (an operation armed but not
    // called yet is listed with 0).
    const std::map<std::string, int>& CallCounts() const { return counts_; }
    // Whether op hands out an object (a NullObject fault means something for it), as
    // seen on its calls since Clear.
    bool HandsOutObjects(const std::string& op) const { return objectOps_.count(op) != 0; }

    // For host operations: counts one call of op and answers the fault it meets. Each
    // call site's name is looked up once; later calls go straight to its counter.
    // handsOutObject marks an operation whose answer is an object.
    HsFault Hit(const char* op, bool handsOutObject = false);
    // Call sites remembered (bounded, however many names are built at run time).
    size_t SiteCount() const { return sites_.size(); }

private:
    struct Armed {
        int firstCall = 0; // absolute call number that fails
        bool onwards = false;
        HsFault kind = HsFault::Fail;
    };
    // A call site's name text and its entry in counts_ (map entries stay put).
    struct Site {
        const std::string* name = nullptr;
        int* count = nullptr;
    };
    HsFaults() = default;
    std::map<std::string, int> counts_;
    std::map<std::string, Armed> armed_;
    std::set<std::string> objectOps_;
    // By the address of the name passed; the text is compared again, since a name
    // built at run time may reuse the address of another.
    std::unordered_map<const char*, Site> sites_;
    static constexpr size_t kMostSites = 4096;
    // The site of the last call, since hosts are asked the same thing many times in a row.
    const char* lastOp_ = nullptr;
    Site* lastSite_ = nullptr;
};

// The operation name of QueryInterface for iid: "QI:{XXXXXXXX-XXXX-...}".
std::string HsQueryOp(REFIID iid);
// The same text, made once per interface and kept for the process: queries are asked
// often, and a fault site named by a stable text is found by its address.
const char* HsQueryOpName(REFIID iid);

// Guards for host methods. HS_CHECK_OUT rejects a null out pointer with E_POINTER;
// HS_FAULT answers E_FAIL when the call is made to fail; HS_FAULT_OBJ also turns a
// NullObject fault into success with *out = nullptr.
#define HS_CHECK_OUT(p)                                                                                      \
    do {                                                                                                     \
        if (!(p)) return E_POINTER;                                                                          \
    } while (0)
#define HS_FAULT(op)                                                                                         \
    do {                                                                                                     \
        if (HsFaults::Instance().Hit(op) != HsFault::None) return E_FAIL;                                    \
    } while (0)
#define HS_FAULT_OBJ(op, out)                                                                                \
    do {                                                                                                     \
        switch (HsFaults::Instance().Hit(op, true)) {                                                        \
        case HsFault::None:                                                                                  \
        case HsFault::Throw:                                                                                 \
            break;                                                                                           \
        case HsFault::Fail:                                                                                  \
            return E_FAIL;                                                                                   \
        case HsFault::NullObject:                                                                            \
            *(out) = nullptr;                                                                                \
            return S_OK;                                                                                     \
        }                                                                                                    \
    } while (0)
