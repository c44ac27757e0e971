// The English hole-wizard pictures: a cut through the part for each hole kind of the
// grid pages (355 to 359) and of the legacy types (342 to 351), and the grid's strip of
// 16-pixel cell images (352: a length, an angle).
#include "EnglishResources.h"

#include <cstdlib>
#include <vector>

namespace {
constexpr int kSize = 64;
constexpr int kSurface = 12, kBottom = 60, kCentre = 32;
constexpr DWORD kPaper = 0xFFFFFF, kPart = 0xA0A0A0, kInk = 0x303030;

// One stretch of the hole from top to bottom, its half width growing or shrinking
// linearly between them (a cone for a countersink or a drill point).
struct Stretch {
    int top, bottom, halfTop, halfBottom;
};
struct Cut {
    std::vector<Stretch> stretches;
    bool threaded = false;
};

bool InHole(const Cut& cut, int x, int y, int& half) {
    for (const Stretch& s : cut.stretches) {
        if (y < s.top || y >= s.bottom) continue;
        half = s.halfTop + (s.halfBottom - s.halfTop) * (y - s.top) / (s.bottom - s.top);
        if (std::abs(x - kCentre) < half) return true;
    }
    return false;
}

KvDrawnBitmap Picture(UINT id, Cut cut) {
    return {id, kSize, kSize, [cut](int x, int y) -> DWORD {
                if (y < kSurface || y >= kBottom) return kPaper;
                int half = 0;
                if (InHole(cut, x, y, half)) return kPaper;
                // Threads: short teeth along the wall of a tapped hole.
                if (cut.threaded && y % 4 < 2 && std::abs(x - kCentre) < half + 3 && half > 0) return kInk;
                return kPart;
            }};
}

// The parts of a cut, drill points last.
const Stretch kDrill{kSurface, 44, 7, 7};
const Stretch kPoint{44, 50, 7, 0};
const Stretch kBore{kSurface, 24, 15, 15};
const Stretch kCounterdrillCone{24, 28, 13, 7};
const Stretch kCounterdrill{kSurface, 24, 13, 13};
const Stretch kSink{kSurface, 20, 16, 7};
const Stretch kTapDrill{kSurface, 44, 6, 6};
const Stretch kPipeTapDrill{kSurface, 44, 9, 5};

Cut Holes(std::vector<Stretch> stretches, bool threaded = false) {
    return Cut{std::move(stretches), threaded};
}

// The strip's images: a dimension line with end marks, and an angle.
DWORD StripImage(int x, int y) {
    const int image = x / 16, u = x % 16;
    if (image == 0)
        return (y == 8 && u >= 2 && u <= 13) || ((u == 2 || u == 13) && y >= 5 && y <= 11) ? kInk : kPaper;
    return (y == 13 && u >= 2 && u <= 13) || (u >= 2 && u <= 13 && 13 - y == (u - 2)) ? kInk : kPaper;
}
} // namespace

static const KvEnglishBitmaps holeWizardPictures({
    // Legacy types, in the order of their ids.
    Picture(342, Holes({kTapDrill, kPoint}, true)),                          // tapped with drill angle
    Picture(343, Holes({kCounterdrill, kCounterdrillCone, kDrill, kPoint})), // counterdrill with drill angle
    Picture(344, Holes({kBore, kDrill})),                                    // counterbore
    Picture(345, Holes({kCounterdrill, kCounterdrillCone, kDrill})),         // counterdrill
    Picture(346, Holes({kSink, kDrill})),                                    // countersink
    Picture(347, Holes({kSink, kDrill, kPoint})),                            // countersink with drill angle
    Picture(348, Holes({kDrill})),                                           // simple
    Picture(349, Holes({kDrill, kPoint})),                                   // simple with drill angle
    Picture(350, Holes({kTapDrill}, true)),                                  // tapped
    Picture(351, Holes({kBore, kDrill, kPoint})),                            // counterbore with drill angle
    {352, 32, 16, StripImage},
    // The grid pages' kinds.
    Picture(355, Holes({kBore, kDrill, kPoint})),       // counterbore
    Picture(356, Holes({kSink, kDrill, kPoint})),       // countersink
    Picture(357, Holes({kDrill, kPoint})),              // hole
    Picture(358, Holes({kPipeTapDrill, kPoint}, true)), // pipe tap
    Picture(359, Holes({kTapDrill, kPoint}, true)),     // tap
});
