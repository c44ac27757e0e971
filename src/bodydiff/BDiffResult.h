// Numbered outcomes and statistics of the body comparison. Modules of named entries
// register in a fixed order; entry k of the module at index m has the number
// (m + 1) * base + k, the base being the smallest power of ten (at least 10) above
// every module's entry count. "BDiff" (the statistics, 100 to 112) and "BDF" (the
// errors, 200 and 201) are registered on first use, always in that order.
//
// The statistics go to one process-wide callback; its false answer stops the pass
// that reports them.
#pragma once

#include <cstdio>

struct BDiffErrorEntry {
    const char* name;
    const char* text;
};

class BDiffErrorModule {
public:
    // Counts the entries before the null-named end and registers the module.
    BDiffErrorModule(const char* name, const BDiffErrorEntry* table);
    ~BDiffErrorModule();
    BDiffErrorModule(const BDiffErrorModule&) = delete;
    BDiffErrorModule& operator=(const BDiffErrorModule&) = delete;

    // Registers the module again, as after a reset of the registry.
    void Register();
    int Number(int k) const;
    int GetIndex() const { return m_index; }
    const char* GetName() const { return m_name; }
    int GetCount() const { return m_count; }
    // (none, none) outside 0 to count - 1.
    BDiffErrorEntry GetEntry(int k) const;

private:
    int m_index = -1;
    const char* m_name;
    int m_count = 0;
    const BDiffErrorEntry* m_table;
};

int RegisterBDiffErrorModule(BDiffErrorModule* module);
int BDiffErrorBase();
BDiffErrorModule* BDiffErrorModuleAt(int index);
BDiffErrorModule* BDiffErrorModuleOf(int number);
BDiffErrorEntry BDiffErrorName(int number);
// Forgets the module array and the module count.
void BDiffErrorRegistryRelease();

// Empties the registry and registers the two built-in modules again (tests).
void ResetBDiffErrorRegistry();
// The two built-in modules, registered together on the first call.
const BDiffErrorModule& BDiffStatisticsModule();
const BDiffErrorModule& BDFErrorModule();

// Statistic entries of "BDiff" and error entries of "BDF".
enum BDiffStatistic {
    NUM_BOX_CLASHING_FACE_PAIRS,
    NUM_FACE_PAIR_PROCESSED_FOR_GEOMETRY_COMPARISON,
    NUM_GEOMETRY_MATCHING_FACE_PAIRS,
    NUM_FACE_PAIR_PROCESSED_FOR_INTERACTION_TYPE,
    NUM_BOX_CLASHING_STAGE1_CALLBACKS,
    BOX_CLASHING_STAGE1_CALLBACK,
    BOX_CLASHING_STAGE1_OVER,
    NUM_BOX_CLASHING_STAGE2_CALLBACKS,
    BOX_CLASHING_STAGE2_CALLBACK,
    BOX_CLASHING_STAGE2_OVER,
    NUM_BOX_CLASHING_STAGE3_CALLBACKS,
    BOX_CLASHING_STAGE3_CALLBACK,
    BOX_CLASHING_STAGE3_OVER,
};
enum BDFError { BDF_ERROR_exception, BDF_ERROR_general_error };

// Numbers under the current base.
int BDiffStatisticNumber(BDiffStatistic statistic);
int BDFErrorNumber(BDFError error);

class BDiffResult {
public:
    explicit BDiffResult(int number = 0, int aux = 0) : m_number(number), m_aux(aux) {}
    BDiffResult(const BDiffResult&) = default;
    BDiffResult& operator=(const BDiffResult&) = default;
    ~BDiffResult() { m_aux = m_reserved = 0; }

    static BDiffResult Error(BDFError error) { return BDiffResult(BDFErrorNumber(error)); }

    int GetNumber() const { return m_number; }
    int GetAux() const { return m_aux; }
    int GetReserved() const { return m_reserved; }
    void SetAux(int v) { m_aux = v; }
    bool IsOk() const { return m_number == 0; }
    BDiffErrorEntry GetEntry() const { return BDiffErrorName(m_number); }
    const char* GetText() const { return GetEntry().text; }
    const char* GetModuleName() const;
    void Print(std::FILE* stream) const;

private:
    int m_number;
    int m_aux;
    int m_reserved = 0;
};

using BDiffStatisticsCallback = bool (*)(int statistic, int value);

class BDiffStatisticsCallbackSetter {
public:
    explicit BDiffStatisticsCallbackSetter(BDiffStatisticsCallback callback);
};

// True while no callback is installed.
bool CallStatisticsCallback(int number, int value);
bool CallStatisticsCallback(BDiffStatistic statistic, int value);
