// Enumeration text tables: each maps a host enumeration value to a message id, which
// GetMessageText turns into words. There are 99 process-wide tables, numbered 0 to 98,
// constructed empty at load and filled once at start-up by InitEnumTextTables. The
// adapter that reads a table owns a one-line accessor for it.
#pragma once

#include <unordered_map>

class EnumTextTable {
public:
    EnumTextTable() : entries(10) {}

    // A value already present gets the new message id.
    void SetAt(int value, int messageId) { entries[value] = messageId; }
    bool Lookup(int value, int& messageId) const {
        auto found = entries.find(value);
        if (found == entries.end()) return false;
        messageId = found->second;
        return true;
    }
    int GetCount() const { return static_cast<int>(entries.size()); }
    void RemoveAll() { entries.clear(); }

private:
    std::unordered_map<int, int> entries;
};

enum { kEnumTextTableCount = 99 };

// Table `index` (0 to 98); null for any other index.
EnumTextTable* GetEnumTextTable(int index);

// Fills every table; running it again gives the same contents.
void InitEnumTextTables();

// Table 61: the seed kind of pattern and mirror features (0 features only, 1 faces
// only, 2 features and faces, 3 bodies).
EnumTextTable* GetSeedKindTextMap();
