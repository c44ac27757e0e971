// CPageInfo: the content of one grid page of the hole-wizard sheet: rows of cells
// (CRowInfo, owned), the tab caption, the picture and image-list bitmaps, an image list
// (owned; the page fills it) and the flags of a modify showing. Each numeric cell is
// named with a hole-wizard dimension name of the adapter's table, so the record writes
// the grid into a search's criteria (ReadCriteria), fills it from the first hole to
// modify (FillFromFeature) and writes it into each hole to modify (ApplyToHoleFeature);
// a name the hole's type lacks is ignored. Four names take their through form while the
// end-condition code is 1 or 2. One record class per hole kind (CPageInfoKinds.h).
#pragma once

#include "mfc/kvmfc.h"

class CCellInfo;
class CRowInfo;
class modFeature;
class modKvWzdHole;

class CPageInfo {
public:
    CPageInfo() = default;
    // Takes over `rows` and `imageList`.
    CPageInfo(int rowCount, CRowInfo** rows, const CString& caption, int pictureBitmapId,
              CImageList* imageList, int imageListBitmapId, int mode);
    // Records own their rows and image list: a copy would delete them twice.
    CPageInfo(const CPageInfo&) = delete;
    CPageInfo& operator=(const CPageInfo&) = delete;

    // Which cells a click edits: by the chosen end condition in find mode, by the flags
    // FillFromFeature stored in modify mode.
    virtual void UpdateRowStates() = 0;
    virtual ~CPageInfo();

    // Takes over `rows` and `imageList` (the previous ones are deleted).
    void Setup(int rowCount, CRowInfo** rows, const CString& caption, int pictureBitmapId,
               CImageList* imageList, int imageListBitmapId, int mode);
    // The grid of a find record into the model's adapter; page index 0 to 4.
    void ReadCriteria(modFeature* model, int pageIndex);
    void FillFromFeature(modFeature* model, bool multiple, bool depthEditable, bool angleEditable);
    void ApplyToHoleFeature(modFeature* model);

    CCellInfo* GetCell(int row, int column) const;

    bool m_depthEditable = true;
    bool m_angleEditable = true;
    bool m_multiple = false;
    int m_mode = 1;
    int m_imageListBitmapId = 0;
    CImageList* m_imageList = nullptr;
    int m_pictureBitmapId = 0;
    CString m_caption;
    CRowInfo** m_rows = nullptr;
    int m_rowCount = 0;

    // A cell of a kind's row table.
    struct CellLayout {
        enum Kind { Blank, Caption, EndCondition, Number } kind;
        int captionId;
        const wchar_t* name;
    };
    struct KindLayout {
        int rowCount;
        CellLayout cells[4][3];
        int captionId;
        int pictureBitmapId;
        int depthRow, depthColumn;
        int angleRow, angleColumn;
        double modifyDrillAngleMinimum;
    };

protected:
    // The rows of the kind; the end-condition cell selects the model's end condition.
    void BuildKind(const KindLayout& kind, modFeature* model, int mode);
    void UpdateCellStates(const KindLayout& kind);

private:
    void DeleteRows();
    template <class Visit> void ForEachNamedCell(int endCondition, Visit visit);
};
