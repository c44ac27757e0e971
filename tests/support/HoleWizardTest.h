// Fixture for the hole-wizard sheet, its pages and records: FeatureDialogTest with
// simulated hole-wizard holes, the records of a mode built as the hole-wizard list
// builds them, a sheet run modally under a script, and clicks on grid cells.
#pragma once

#include "support/FeatureDialogTest.h"

#include "adapters/modKvWzdHole.h"
#include "model/modWzdHole.h"
#include "ui/dialogs/CPageInfoKinds.h"
#include "ui/sheet/CCellInfo.h"
#include "ui/sheet/CEditableListCtrl.h"

#include <memory>
#include <utility>
#include <vector>

class HoleWizardTest : public FeatureDialogTest {
protected:
    // A hole-wizard hole of a type code and end condition with some dimensions set.
    static std::unique_ptr<modWzdHole> Hole(int type, int endCondition,
                                            std::vector<std::pair<const wchar_t*, double>> dimensions = {}) {
        auto hole = std::make_unique<modWzdHole>(nullptr, nullptr);
        modKvWzdHole* adapter = Adapter(*hole);
        adapter->SetHoleType(modParam<int>(type, 3));
        adapter->SetEndCondition(modParam<int>(endCondition, 3));
        for (const auto& [name, value] : dimensions)
            adapter->SetDimension(name, modParam<double>(value, 3));
        return hole;
    }
    static modKvWzdHole* Adapter(modFeature& model) {
        return dynamic_cast<modKvWzdHole*>(model.GetAdapter());
    }

    // The five records of a mode in page order, each built with a new hole-wizard model.
    static std::vector<std::unique_ptr<CPageInfo>> Records(int mode) {
        std::vector<std::unique_ptr<CPageInfo>> records;
        modWzdHole model(nullptr, nullptr);
        auto add = [&](auto record) {
            record->Build(&model, mode);
            records.emplace_back(std::move(record));
        };
        add(std::make_unique<CPageInfoCounterBore>());
        add(std::make_unique<CPageInfoCounterSink>());
        add(std::make_unique<CPageInfoHole>());
        add(std::make_unique<CPageInfoTap>());
        add(std::make_unique<CPageInfoPTap>());
        return records;
    }
    static std::vector<CPageInfo*> Pointers(const std::vector<std::unique_ptr<CPageInfo>>& records) {
        std::vector<CPageInfo*> pointers;
        for (const auto& record : records)
            pointers.push_back(record.get());
        return pointers;
    }

    // Shows the sheet with the script working it; answers DoModal's result.
    INT_PTR RunSheet(CPropertySheet& sheet, std::function<void(HWND)> script) {
        ui.QueueDialogScript([this, script](HWND hwnd) {
            dialog_ = hwnd;
            script(hwnd);
        });
        nrResourceGuard guard;
        return sheet.DoModal();
    }

    // Shows one page on a sheet of its own; the page is taken off again.
    INT_PTR RunPage(CPropertyPage& page, std::function<void(HWND)> script) {
        CPropertySheet sheet(L"Holes");
        sheet.AddPage(&page);
        const INT_PTR result = RunSheet(sheet, std::move(script));
        sheet.RemovePage(&page);
        return result;
    }

    // A press and release at the middle of the cell's part right of its compare button.
    static void ClickCell(CEditableListCtrl& grid, int row, int column) {
        CRect cell;
        grid.GetSubItemRect(row, column, LVIR_BOUNDS, cell);
        if (column == 0) cell.right = cell.left + grid.GetColumnWidth(0);
        KvUiUser::ClickAt(grid.m_hWnd, CPoint((cell.left + 16 + cell.right) / 2, cell.CenterPoint().y));
    }
    // The open in-place editor of that id (912 numbers, 901 choices), or null.
    static CWnd* Editor(CEditableListCtrl& grid, int id) {
        return CWnd::FromHandle(KvUiUser::FindControl(grid.m_hWnd, id));
    }
};
