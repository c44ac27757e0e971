// CPageLegacy: the hole-wizard sheet's page of the older hole-wizard types (template
// 340): a type, an end condition and a two-column list of the type's dimensions that
// the user edits in place; compare buttons per row in find mode.
#pragma once

#include "mfc/CPropertySheet.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/sheet/ListOverlap.h"

class modFeature;
class nrBaseUnit;

class CPageLegacy : public CPropertyPage {
public:
    static constexpr int kValueCount = 6;

    CPageLegacy();
    ~CPageLegacy() override;

    // The type code of a type entry; -1 for an index outside the ten entries.
    static int HoleTypeFromIndex(int index);
    // At most six values; a dimension the hole lacks gives 0.0.
    void FillFromFeature(modFeature* model, bool multiple, bool depthAllowed);
    // A new array of the second-column texts of the first `count` rows.
    CString* GetRowTexts(int count);

    bool m_depthAllowed = true;
    bool m_multiple = false;
    int m_mode = kDialogFind;
    double m_values[kValueCount] = {};
    bool m_valueGiven[kValueCount] = {};
    CImageList* m_imageList = nullptr;
    CStatic m_picture;
    int m_endCondition = 0; // end-condition code + 1; 0 any
    int m_holeTypeIndex = 0;
    ListOverlap m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override { CPropertyPage::OnOK(); }
    BOOL OnKillActive() override;

    void OnHoleTypeChanged();
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);

    void ShowTypeRows(int index);
    CString FormatValue(double value, int typeCode, int index);
    void FillList(const CString* values, const int* captions, int rows);
    bool ParseValue(const CString& text, int row, CString& message, double& value);
    static CString FormatRangeMessage(nrBaseUnit& unit, double minimum, double maximum);

    CBitmap m_pictureBitmap; // the picture control shows it but does not own it

    DECLARE_MESSAGE_MAP()
};
