/*
 * Turns entry positions in name tables into outcome numbers and back, and passes statistics to an
 * installed callback. A module registers itself on construction and gets its array index; that
 * index and a shared base make up the number, which lookups split again by division and remainder.
 * Lookups reach the registry through BuiltIns, so that the built-in modules exist before a number
 * is read.
 */
#include "bodydiff/BDiffResult.h"

#include <algorithm>

namespace {

struct Registry {
    BDiffErrorModule** modules = nullptr;
    int capacity = 0;
    int count = 0;
    int base = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// A BDiffStatistic value serves as the position in this table, so both must keep the same order;
// the null name ends the count.
const BDiffErrorEntry kStatistics[] = {
    {"NUM_BOX_CLASHING_FACE_PAIRS", ""},
    {"NUM_FACE_PAIR_PROCESSED_FOR_GEOMETRY_COMPARISON", ""},
    {"NUM_GEOMETRY_MATCHING_FACE_PAIRS", ""},
    {"NUM_FACE_PAIR_PROCESSED_FOR_INTERACTION_TYPE", ""},
    {"NUM_BOX_CLASHING_STAGE1_CALLBACKS", ""},
    {"BOX_CLASHING_STAGE1_CALLBACK", ""},
    {"BOX_CLASHING_STAGE1_OVER", ""},
    {"NUM_BOX_CLASHING_STAGE2_CALLBACKS", ""},
    {"BOX_CLASHING_STAGE2_CALLBACK", " "},
    {"BOX_CLASHING_STAGE2_OVER", ""},
    {"NUM_BOX_CLASHING_STAGE3_CALLBACKS", ""},
    {"BOX_CLASHING_STAGE3_CALLBACK", ""},
    {"BOX_CLASHING_STAGE3_OVER", " "},
    {nullptr, nullptr},
};
const BDiffErrorEntry kErrors[] = {
    {"BDF_ERROR_exception", "BDF_ERROR_exception"},
    {"BDF_ERROR_general_error", "BDF_ERROR_general_error"},
    {nullptr, nullptr},
};

// Both modules in one object, so their order never depends on initialisation order
// across files.
struct BuiltInModules {
    BDiffErrorModule statistics{"BDiff", kStatistics};
    BDiffErrorModule errors{"BDF", kErrors};
};

// Building the modules calls RegisterBDiffErrorModule, which therefore must not call BuiltIns:
// entering a static's initialisation again from within it is undefined.
const BuiltInModules& BuiltIns() {
    static BuiltInModules modules;
    return modules;
}

BDiffStatisticsCallback& Slot() {
    static BDiffStatisticsCallback callback = nullptr;
    return callback;
}

} // namespace

BDiffErrorModule::BDiffErrorModule(const char* name, const BDiffErrorEntry* table) : m_name(name), m_table(table) {
    while (m_table && m_table[m_count].name)
        ++m_count;
    Register();
}

void BDiffErrorModule::Register() {
    m_index = RegisterBDiffErrorModule(this);
}

BDiffErrorModule::~BDiffErrorModule() {
    BDiffErrorRegistryRelease();
    m_name = nullptr;
}

int BDiffErrorModule::Number(int k) const {
    // The last statistic has k = 12 at index 0, so with base 100 it gets 1 * 100 + 12 = 112.
    return (m_index + 1) * BDiffErrorBase() + k;
}

BDiffErrorEntry BDiffErrorModule::GetEntry(int k) const {
    if (k < 0 || k >= m_count) return {nullptr, nullptr};
    return m_table[k];
}

int RegisterBDiffErrorModule(BDiffErrorModule* module) {
    if (!module) return -1;
    Registry& r = TheRegistry();
    // The base must exceed the entry count, or k would spill into the module part. The 13
    // statistics take it from 0 through 10 to 100; a later growth also changes the numbers of
    // modules registered before.
    while (r.base <= module->GetCount())
        r.base = r.base == 0 ? 10 : r.base * 10;
    if (r.count >= r.capacity) {
        auto** grown = new BDiffErrorModule*[r.capacity + 10];
        std::copy(r.modules, r.modules + r.count, grown);
        delete[] r.modules;
        r.modules = grown;
        r.capacity += 10;
    }
    r.modules[r.count] = module;
    return r.count++;
}

int BDiffErrorBase() {
    BuiltIns();
    return TheRegistry().base;
}

BDiffErrorModule* BDiffErrorModuleAt(int index) {
    BuiltIns();
    const Registry& r = TheRegistry();
    if (index < 0 || index >= r.count || !r.modules) return nullptr;
    return r.modules[index];
}

BDiffErrorModule* BDiffErrorModuleOf(int number) {
    // After a bare release the base is 0, and dividing by it is undefined.
    if (number == 0 || BDiffErrorBase() == 0) return nullptr;
    return BDiffErrorModuleAt(number / BDiffErrorBase() - 1);
}

BDiffErrorEntry BDiffErrorName(int number) {
    if (number == 0) return {"SUCCESS", nullptr};
    const BDiffErrorModule* module = BDiffErrorModuleOf(number);
    if (!module) return {nullptr, nullptr};
    // With base 100, 201 gives index 201 / 100 - 1 = 1, the errors, and entry 201 % 100 = 1.
    return module->GetEntry(number % BDiffErrorBase());
}

void BDiffErrorRegistryRelease() {
    Registry& r = TheRegistry();
    delete[] r.modules;
    r = Registry();
}

void ResetBDiffErrorRegistry() {
    // Fetched before the release: a first call constructs and registers the modules, which after
    // the release would leave each of them registered twice.
    const BuiltInModules& modules = BuiltIns();
    BDiffErrorRegistryRelease();
    const_cast<BDiffErrorModule&>(modules.statistics).Register();
    const_cast<BDiffErrorModule&>(modules.errors).Register();
}

const BDiffErrorModule& BDiffStatisticsModule() {
    return BuiltIns().statistics;
}

const BDiffErrorModule& BDFErrorModule() {
    return BuiltIns().errors;
}

int BDiffStatisticNumber(BDiffStatistic statistic) {
    return BDiffStatisticsModule().Number(statistic);
}

int BDFErrorNumber(BDFError error) {
    return BDFErrorModule().Number(error);
}

const char* BDiffResult::GetModuleName() const {
    BuiltIns();
    const BDiffErrorModule* module = BDiffErrorModuleOf(m_number);
    return module ? module->GetName() : nullptr;
}

void BDiffResult::Print(std::FILE* stream) const {
    if (IsOk())
        std::fprintf(stream, "Outcome: ok\n");
    else
        std::fprintf(stream, "Outcome: error number %d\n", m_number);
}

BDiffStatisticsCallbackSetter::BDiffStatisticsCallbackSetter(BDiffStatisticsCallback callback) {
    // The callback stays installed after the setter object is gone; null takes it out.
    Slot() = callback;
}

bool CallStatisticsCallback(int number, int value) {
    const BDiffStatisticsCallback callback = Slot();
    return callback ? callback(number, value) : true;
}

bool CallStatisticsCallback(BDiffStatistic statistic, int value) {
    return CallStatisticsCallback(BDiffStatisticNumber(statistic), value);
}
