// The document wrapper's one-call operations and the part handler's two commands.
#include <gtest/gtest.h>

#include <memory>

#include "addin/CKvModelDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "support/ModelHostTest.h"

namespace {

class DocCommandsTest : public ModelHostTest {
protected:
    void SetUp() override {
        ModelHostTest::SetUp();
        part_ = fx_->App().New(kvDocPart, L"Part1");
        doc_ = Wrap(part_);
    }
    // The host's record of commands and settable values, through which the tests see what reached
    // it.
    HsDocCommands& Host() { return *part_->Commands(); }

    HsDocument* part_ = nullptr;
    CKvModelDoc* doc_ = nullptr;
};

TEST_F(DocCommandsTest, CommandsReachTheHostAndAnswerItsStatus) {
    EXPECT_EQ(doc_->ZoomToFit(), S_OK);
    EXPECT_EQ(doc_->ClearUndoHistory(), S_OK);
    EXPECT_EQ(doc_->ShowAllBodies(), S_OK);
    EXPECT_EQ(doc_->ForceRebuild(), S_OK);
    EXPECT_EQ(Host().Log(), (std::vector<std::wstring>{L"ZoomToFit", L"ClearUndoHistory", L"ShowAllBodies",
                                                      L"ForceRebuild"}));
    // The count runs from the arming: the host has already taken one ShowAllBodies, yet it is the
    // next call that fails. The wrapper passes the host's failure code on unchanged.
    HsFaults::Instance().Arm("IKvDocCommands::ShowAllBodies", 1);
    EXPECT_EQ(doc_->ShowAllBodies(), E_FAIL);

    EXPECT_EQ(doc_->SetUndoLevels(5), S_OK);
    EXPECT_EQ(Host().UndoLevels(), 5);
    // A refused value leaves the earlier one in place, so the host still holds 5 levels.
    EXPECT_EQ(doc_->SetUndoLevels(-1), E_INVALIDARG);
    EXPECT_EQ(Host().UndoLevels(), 5);

    // The handler's own two commands answer whether the host took them.
    auto* handler = static_cast<nrqoxPartDoc*>(doc_);
    EXPECT_TRUE(handler->RebuildDocument());
    EXPECT_TRUE(handler->FitDocumentInView());
    HsFaults::Instance().Arm("IKvDocCommands::ForceRebuild", 1);
    EXPECT_FALSE(handler->RebuildDocument());
    EXPECT_EQ(handler->IsPartHandler(), 1);
}

// Going by the display mode of the active view, the repaint is either sent or answered with
// S_FALSE. S_FALSE is a success code, so a caller testing with SUCCEEDED cannot tell a skipped
// repaint from one that was sent.
TEST_F(DocCommandsTest, RepaintIsNotSentWhileTheActiveViewShowsHiddenLines) {
    HsModelView* view = part_->ActiveView();
    ASSERT_NE(view, nullptr);
    VARIANT_BOOL done = 0;
    view->SetDisplayMode(2, &done);
    EXPECT_EQ(doc_->RepaintGraphics(), S_FALSE);
    // The log shows that the command was held back by the wrapper, not sent and refused by the
    // host.
    EXPECT_TRUE(Host().Log().empty());
    view->SetDisplayMode(4, &done);
    EXPECT_EQ(doc_->RepaintGraphics(), S_OK);
    EXPECT_EQ(Host().Log(), std::vector<std::wstring>{L"RepaintGraphics"});
    // A view that cannot tell, or no active view, counts as showing hidden lines.
    HsFaults::Instance().Arm("IKvModelView::GetDisplayMode", 1);
    EXPECT_EQ(doc_->RepaintGraphics(), S_FALSE);
    part_->CloseView(view);
    EXPECT_EQ(doc_->RepaintGraphics(), S_FALSE);
    // Only the repaint in mode 4 reached the host. The two later calls added nothing to the log.
    EXPECT_EQ(Host().Log().size(), 1u);
}

TEST_F(DocCommandsTest, QueriesAnswerTheHostsValues) {
    // Values are planted straight in the host, so each answer below can be traced to what was put
    // there. The ones that are converted on the way are chosen to show it: 2 for a flag, and a
    // negative odd number for the edge count.
    Host().EntityCounts()[kvSelFace] = 6;
    Host().Layers() = {{L"Hidden", L"Construction geometry"}};
    Host().SetReadOnly(1);
    Host().SetLightweight(2);
    Host().SetEdgeIndexCount(-7);
    Host().Properties()[L"Default"] = {{L"Material", L"Steel", 30}, {L"Mass", L"2.5", 5}};
    IFeature* feature = part_->AddFeature(L"Fillet1", L"Fillet");
    Host().ObjectIds()[feature] = 42;

    EXPECT_EQ(doc_->CountEntitiesOfType(kvSelFace), 6);
    EXPECT_EQ(doc_->CountEntitiesOfType(kvSelEdge), 0);
    EXPECT_EQ(doc_->GetLayerName(0), CString(L"Hidden"));
    EXPECT_EQ(doc_->GetLayerDescription(0), CString(L"Construction geometry"));
    // There is one layer, so index 1 is past the end and answers an empty string.
    EXPECT_EQ(doc_->GetLayerName(1), CString(L""));
    EXPECT_TRUE(doc_->IsReadOnly());
    EXPECT_FALSE(doc_->IsLightweight()) << "only an answer of 1 is true";
    // The host's -7 is halved to -3. An arithmetic shift to the right would give -4, so it must
    // stay an integer division.
    EXPECT_EQ(doc_->GetEdgeSegmentCount(3, 1), -3) << "halved toward zero";
    EXPECT_EQ(Host().LastEdgeQuery(), (std::pair<SHORT, SHORT>{3, 1}));
    EXPECT_EQ(doc_->GetCustomProperty(L"Default", L"Material"), CString(L"Steel"));
    EXPECT_EQ(doc_->GetCustomPropertyType(L"Default", L"Mass"), 5);
    // A property that does not exist answers -1, which keeps it apart from the real type numbers
    // used here, 30 and 5.
    EXPECT_EQ(doc_->GetCustomPropertyType(L"Default", L"Colour"), -1);
    EXPECT_EQ(doc_->GetCustomPropertyCount(L"Default"), 2);
    int count = -1;
    // The caller owns the returned array and must free it with delete[], which the unique_ptr to
    // an array type does.
    std::unique_ptr<CString[]> names(doc_->GetCustomPropertyNames(L"Default", &count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(names[0], CString(L"Material"));
    EXPECT_EQ(names[1], CString(L"Mass"));
    EXPECT_EQ(doc_->GetCustomPropertyNames(L"Other", &count), nullptr);
    // The count still held 2 from the call before, so the 0 shows that it is written even when no
    // array is returned.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(doc_->GetObjectId(feature), 42);
    EXPECT_EQ(doc_->GetObjectId(nullptr), -1);

    // It starts out true so that the false below must have been written by the call.
    bool set = true;
    EXPECT_EQ(doc_->GetSaveReminder(&set), S_OK);
    EXPECT_FALSE(set);
    EXPECT_EQ(doc_->SetSaveReminder(true), S_OK);
    // True reaches the host as VARIANT_TRUE, which is -1 with all 16 bits set and so reads 65535
    // when unsigned. Passing 1 instead would fail here.
    EXPECT_EQ(static_cast<unsigned short>(Host().SaveReminder()), 65535u);
    EXPECT_EQ(doc_->GetSaveReminder(&set), S_OK);
    EXPECT_TRUE(set);
    EXPECT_EQ(doc_->SetSaveReminder(false), S_OK);
    EXPECT_EQ(Host().SaveReminder(), 0);

    const double light[10] = {1.0, 1.0, 0.9, 0.2, 0.7, 0.4, 0.0, 0.0, -1.0, 0.0};
    EXPECT_TRUE(doc_->AddDirectionalLight(light));
    EXPECT_TRUE(doc_->AddSpotLight(light));
    // A null array is refused before a light is made, so the host ends up with two lights, not
    // three.
    EXPECT_FALSE(doc_->AddSpotLight(nullptr));
    ASSERT_EQ(Host().Lights().size(), 2u);
    EXPECT_EQ(Host().Lights()[0].kind, 0);
    EXPECT_EQ(Host().Lights()[1].kind, 1);
    EXPECT_EQ(Host().Lights()[1].values, std::vector<double>(light, light + 10));

    HsFaults::Instance().Arm("IKvDocCommands::GetCustomPropertyCount", 1);
    // A failed count answers -1, since 0 would look like a configuration without properties.
    EXPECT_EQ(doc_->GetCustomPropertyCount(L"Default"), -1);
}

TEST_F(DocCommandsTest, WithoutADocumentEveryAccessorAnswersItsDefault) {
    CKvModelDoc none(nullptr);
    EXPECT_EQ(none.ZoomToFit(), S_FALSE);
    EXPECT_EQ(none.ClearUndoHistory(), S_FALSE);
    EXPECT_EQ(none.ShowAllBodies(), S_FALSE);
    EXPECT_EQ(none.RepaintGraphics(), S_FALSE);
    // These two act on the document: without one they fail rather than answer.
    EXPECT_EQ(none.ForceRebuild(), E_POINTER);
    EXPECT_EQ(none.SetUndoLevels(3), E_POINTER);
    bool set = true;
    EXPECT_EQ(none.GetSaveReminder(&set), S_FALSE);
    // Without a document the output is left as it was, so callers must look at the status before
    // using it.
    EXPECT_TRUE(set);
    EXPECT_EQ(none.SetSaveReminder(true), S_FALSE);
    EXPECT_EQ(none.CountEntitiesOfType(kvSelFace), 0);
    EXPECT_EQ(none.GetLayerName(0), CString(L""));
    EXPECT_EQ(none.GetLayerDescription(0), CString(L""));
    EXPECT_FALSE(none.IsReadOnly());
    EXPECT_FALSE(none.IsLightweight());
    EXPECT_EQ(none.GetEdgeSegmentCount(1, 1), 0);
    EXPECT_EQ(none.GetCustomProperty(L"", L"Material"), CString(L""));
    EXPECT_EQ(none.GetCustomPropertyType(L"", L"Material"), -1);
    EXPECT_EQ(none.GetCustomPropertyCount(L""), -1);
    // Unlike the save reminder, this output is reset: the 5 becomes 0, and a loop over the names
    // does nothing.
    int count = 5;
    EXPECT_EQ(none.GetCustomPropertyNames(L"", &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(none.GetObjectId(nullptr), -1);
    const double light[10] = {};
    EXPECT_FALSE(none.AddDirectionalLight(light));
}

} // namespace
