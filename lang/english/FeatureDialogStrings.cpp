// The English texts the feature dialogs share: compare captions, the first entries of
// the three-way lists, and the dialog titles.
#include "EnglishResources.h"

static const KvEnglishStrings featureDialogStrings({
    {2773, L"Find Chamfers"},
    {2774, L"Modify Chamfers"},
    {2775, L"Find Domes"},
    {2776, L"Modify Domes"},
    {2777, L"Find Drafts"},
    {2778, L"Modify Drafts"},
    {2783, L"Find Revolved Bosses"},
    {2784, L"Modify Revolved Bosses"},
    {2785, L"Find Revolved Cuts"},
    {2786, L"Modify Revolved Cuts"},
    {2787, L"Find Ribs"},
    {2788, L"Modify Ribs"},
    {2789, L"Find Fillets"},
    {2790, L"Modify Fillets"},
    {2791, L"Find Simple Holes"},
    {2792, L"Modify Simple Holes"},
    {2793, L"Find Variable Radius Fillets"},
    {2794, L"Modify Variable Radius Fillets"},
    {2813, L"<keep>"},
    {2857, L"less than"},
    {2858, L"greater than"},
    {2859, L"equal"},
    {2918, L"<any>"},
});
