// The simulated host's main frame: a main window with a menu bar (File, Edit, View,
// Insert, Tools, Window, Help), made the thread's main window while the frame lives,
// and the frame interface through which add-ins add menus and items. Items keep
// their "module@function" callbacks; Call runs one as the host does when the user
// picks the item: the module is found among the loaded ones, the function by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/kvhost.h"
#include "hostsim/HsObject.h"
#include "mfc/kvmfc.h"

class HsFrame : public HsComObject<IKvFrame> {
public:
    HsFrame();
    ~HsFrame() override;

    HRESULT AddMenu(LONG docType, BSTR path, LONG position, VARIANT_BOOL* done) override;
    HRESULT AddMenuItem(LONG docType, BSTR path, LONG position, BSTR callback, BSTR stateCallback, BSTR hint,
                        LONG* id) override;

    struct Item {
        std::wstring path;     // "Find@Quonix"
        std::wstring callback; // "QuonixKvu@FindFeatures"
        std::wstring stateCallback;
        std::wstring hint;
        UINT id;
    };
    const std::vector<Item>& Items() const { return items_; }
    CWnd& MainWindow() { return window_; }
    HMENU MenuBar() const { return menuBar_; }
    // The menu a path names (innermost level first); null when a level is missing.
    HMENU FindMenu(const std::wstring& path) const;

    // Runs the command callback of the first item whose callback names `function`
    // ("FindFeatures" or "QuonixKvu@FindFeatures"); false when no item or export has it.
    bool Call(const std::wstring& function);
    // The answer of the item's state callback; -1 when there is none to call.
    int State(const std::wstring& function);

private:
    static void* Resolve(const std::wstring& callback);
    const Item* FindItem(const std::wstring& function) const;

    CWnd window_;
    HMENU menuBar_ = nullptr;
    std::vector<Item> items_;
    UINT nextId_ = 40000;
};
