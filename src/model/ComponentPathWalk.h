// ComponentPathWalk: the components a component path ("Sub-1/Part-1") names in the
// host's active document, level by level from the top, each selected by its selection
// name: the levels so far, each followed by "@" and the title of the document that
// holds it ("Sub-1@Top/Part-1@Sub"). Each step's name is the step before's with one
// level more, whose title comes from the component that step selected, so a walk of n
// levels selects n names of up to n levels (and not every shorter name again per level).
//
//   ComponentPathWalk walk(path);
//   while (!walk.Done()) {
//       IKvComponent* level = walk.Next();      // selected, appended to the selection
//       walk.RestoreSelection();                // the user's selection back
//       if (!level) break;
//       ... walk.Levels() ...                   // "Sub-1", then "Sub-1/Part-1"
//       level->Release();
//   }
//
// A path without "/", or starting with one, is one level.
#pragma once

#include <memory>

#include "host/kvhost.h"
#include "mfc/kvmfc.h"

class ComponentPathWalk {
public:
    explicit ComponentPathWalk(const CString& path);
    ~ComponentPathWalk();
    ComponentPathWalk(const ComponentPathWalk&) = delete;
    ComponentPathWalk& operator=(const ComponentPathWalk&) = delete;

    // Whether there is an active document with an extension and a selection manager:
    // without them nothing is selected and Name() is empty.
    bool Ready() const;
    // Every level is selected.
    bool Done() const { return done_; }
    // The level Name() names is the path's last.
    bool AtLastLevel() const { return end_ >= path_.GetLength(); }
    // Selects Name() (appending it to the selection) and answers the component of the
    // last selected object, with a reference the caller releases; the name then names
    // the next level. Null when the level cannot be selected: the walk stays there.
    IKvComponent* Next();
    // Selects Name() as Next does, without moving on.
    IKvComponent* SelectName() const;
    // The selection name of the next level to select (of the last once all are).
    const CString& Name() const { return name_; }
    // The path up to the level Next last selected.
    const CString& Levels() const { return levels_; }
    // The selection as it was when the walk began.
    void RestoreSelection();

private:
    struct Host;
    std::unique_ptr<Host> host_;
    CString path_;
    CString name_;
    CString levels_;
    int end_ = 0; // where the level Name() names ends in the path
    bool done_ = false;
};
