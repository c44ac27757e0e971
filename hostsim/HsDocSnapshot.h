// The state of a simulated document that a change must leave as it found it, taken
// without host calls (armed faults do not touch it): every feature's values, status
// and suppression per configuration, the configurations and the active one, the
// tree position, the selection, components with their referenced configuration and
// suppression per assembly configuration, and the part's volume and face count.
//
//   const HsDocSnapshot before = HsDocSnapshot::Of(*part);
//   ... a run that must end modified or undone ...
//   EXPECT_EQ(before.Diff(HsDocSnapshot::Of(*part)), "");   // "" or one line per difference
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "hostsim/HsFeatureData.h"

class HsDocument;

class HsDocSnapshot {
public:
    struct Feature {
        std::wstring path; // "Pattern1/Seed1" for a sub-feature
        std::wstring type;
        std::map<std::string, HsValue> values;
        LONG status = 0;
        std::vector<std::wstring> suppressedIn; // configuration names, in the document's order
    };
    struct Component {
        std::wstring path; // full name
        std::vector<std::wstring> configurations; // shown in each assembly configuration, in its order
        std::vector<std::wstring> skippedIn;
    };

    static HsDocSnapshot Of(const HsDocument& document);

    // One line per difference from this snapshot to after ("" when they are equal).
    std::string Diff(const HsDocSnapshot& after) const;
    bool operator==(const HsDocSnapshot& other) const { return Diff(other).empty(); }
    bool operator!=(const HsDocSnapshot& other) const { return !(*this == other); }

    std::vector<std::wstring> configurations;
    std::wstring activeConfiguration;
    std::wstring treePosition; // the first rolled-back feature; "" at the end
    std::vector<std::wstring> selection;
    std::vector<Feature> features; // tree order
    std::vector<Component> components;
    double volume = 0.0; // 0 without geometry or a solid
    long faceCount = 0;
};

// Text of a value as a diff shows it.
std::string HsValueText(const HsValue& value);
std::ostream& operator<<(std::ostream& out, const HsDocSnapshot& snapshot);
