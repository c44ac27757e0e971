// Set-up of the pattern and mirror list tests: ListPartTest with a seed feature
// ("Seed", a chamfer), reference axes and planes the tests own, host values of the
// pattern types with that seed, and a way to work a list's dialog through the UI
// driver while the list shows it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/HsSketch.h"
#include "mfc/KvUiUser.h"
#include "support/IdMessageTexts.h"
#include "support/ListPartTest.h"

class PatternListTest : public ListPartTest {
protected:
    void TearDown() override {
        ListPartTest::TearDown();
        owned_.clear();
    }

    // The part: the seed chamfer first, then what build adds (seed is its feature).
    HsDocument* OpenPatternPart(const std::function<void(HsPartBuilder&, IDispatch* seed)>& build) {
        return OpenListPart([&](HsPartBuilder& p) {
            p.Config(L"Default");
            p.Feature(L"Seed", L"Chamfer", Chamfer(1, 0.001));
            build(p, static_cast<IDispatch*>(static_cast<IFeature*>(p.Last())));
        });
    }
    IDispatch* Axis(double x, double y, double z) {
        owned_.push_back(HsMakeOwned<HsRefAxis>(L"Axis" + std::to_wstring(owned_.size()),
                                                std::array<double, 6>{0, 0, 0, x, y, z}));
        return static_cast<IRefAxis*>(static_cast<HsRefAxis*>(owned_.back().get()));
    }
    IDispatch* Plane() {
        owned_.push_back(HsMakeOwned<HsRefPlane>(L"Plane" + std::to_wstring(owned_.size()),
                                                 std::array<double, 9>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
        return static_cast<IRefPlane*>(static_cast<HsRefPlane*>(owned_.back().get()));
    }

    // A linear pattern of the seed: count1 along x spaced s1; with second, count2 along y spaced s2.
    HsValues Linear(IDispatch* seed, LONG count1, double s1, bool second = false, LONG count2 = 1, double s2 = 0.0) {
        return {{"SeedFeatures", std::vector<IDispatch*>{seed}},
                {"SeedFaces", HsLocators{}},
                {"Bodies", HsLocators{}},
                {"Param3", false},
                {"Param4", false},
                {"Skipped", std::vector<LONG>{}},
                {"Direction1Kind", LONG(0)},
                {"Direction1", Axis(1, 0, 0)},
                {"Count1", count1},
                {"Param9", false},
                {"Spacing1", s1},
                {"Direction2Kind", LONG(0)},
                {"Direction2", Axis(0, 1, 0)},
                {"SecondDirection", second},
                {"Count2", count2},
                {"Param10", false},
                {"Spacing2", s2},
                {"Param22", false}};
    }
    // A circular pattern of the seed about z.
    HsValues Circular(IDispatch* seed, LONG count, double angle) {
        return {{"SeedFeatures", std::vector<IDispatch*>{seed}},
                {"SeedFaces", HsLocators{}},
                {"Bodies", HsLocators{}},
                {"Param3", false},
                {"Param4", false},
                {"Param5", false},
                {"Param6", false},
                {"AxisKind", LONG(0)},
                {"Axis", Axis(0, 0, 1)},
                {"Count", count},
                {"Angle", angle},
                {"Skipped", std::vector<LONG>{}}};
    }

    // The next modal dialog runs script (its window in dialog_), as the user would.
    void Script(std::function<void()> script) {
        ui.QueueDialogScript([this, script](HWND hwnd) {
            dialog_ = hwnd;
            script();
        });
    }
    HWND Control(int id) const { return KvUiUser::FindControl(dialog_, id); }
    // Types into an edit and moves the focus on, so that it validates.
    void Enter(int id, const wchar_t* text) {
        KvUiUser::TypeText(Control(id), text);
        KvUiUser::Focus(Control(IDCANCEL));
    }
    void Choose(int id, int index) { KvUiUser::SelectComboItem(Control(id), index); }
    void Click(int id) { KvUiUser::Click(Control(id)); }
    void Ok() { KvUiUser::EndDialog(dialog_, IDOK); }
    void Cancel() { KvUiUser::EndDialog(dialog_, IDCANCEL); }

    std::vector<LONG> HostSkipped(const wchar_t* name) const {
        const HsValue* v = part_->FindFeatureByName(name)->Values().Find("Skipped");
        const auto* list = v ? std::get_if<std::vector<LONG>>(v) : nullptr;
        return list ? *list : std::vector<LONG>();
    }
    const HsValues& Host(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values(); }

    IdMessageTexts messages_;
    HWND dialog_ = nullptr;
    std::vector<HsOwned<HsObject>> owned_;
};
