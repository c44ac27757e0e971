// Why a random part's check was skipped or held, as its outcome tells it, and how the
// outcome against a reference made again reads: shared by the parts' checks.
#pragma once

#include <string>

#include "RandomTools.h"
#include "ToolStepByParts.h"

namespace PartOutcomes {

inline constexpr const char* kStepFailed = "a kernel step failed that the host made";
inline constexpr const char* kBandHeld =
    "the kernel's steps lose or keep material; held to the exact volume of the tools and a blend's band";
inline constexpr const char* kInvalid = "the kernel's steps make an invalid shape";
inline constexpr const char* kKeptInside =
    "a kernel cut the host made kept material or a face inside its tool";
inline constexpr const char* kLeftOut =
    "a kernel fuse the host made left out material or kept a face inside its tool";
inline constexpr const char* kLostRefused = "a kernel Boolean of a tool the host refused lost its tool";
inline constexpr const char* kWallKept =
    "the kernel's steps keep two faces of a solid on one patch, a wall of no thickness; "
    "held to its shape less those faces";
inline constexpr const char* kKeptApart =
    "the kernel's steps keep apart solids that share a patch of face; the host refused the "
    "addition";
inline constexpr const char* kJoined =
    "the kernel's steps keep apart solids that share a patch of face; held to their measure, "
    "the host's solids those counted by what shares area";

// Whether the outcome was skipped for a Boolean that lost its tool (ToolLostLast), the
// host's made or refused.
inline bool ToolLostThere(const RandomOutcome& o) {
    return o.kind == RandomOutcome::Skip &&
           (o.what.rfind(kKeptInside, 0) == 0 || o.what.rfind(kLeftOut, 0) == 0 ||
            o.what.rfind(kLostRefused, 0) == 0);
}
inline bool HeldToItsParts(const RandomOutcome& o) {
    return o.kind == RandomOutcome::Held && o.what.find(kHeldToParts) != std::string::npos;
}
// Whether the reference was skipped, or held to a tool step's parts measured apart (the
// kernel's step again serves first), where a feature the host made fails in it, leaves it
// unsound, or (a tool, made or refused by the host) lost its Boolean inside its tool.
inline bool StepFailedThere(const RandomOutcome& o) {
    return (o.kind == RandomOutcome::Skip || HeldToItsParts(o)) &&
           (o.what.rfind(kStepFailed, 0) == 0 || o.what.rfind(kInvalid, 0) == 0 || ToolLostThere(o));
}
// The outcome against the reference whose failed step was made again (KernelStepAgain.h),
// where the first was `first`: a skip tells the step again failed too; a part that passes
// where a Boolean had lost its tool is held to that reference, and told so (a tool the host
// refused fails there: the reference makes a lost tool's step again only where the host
// made it).
inline RandomOutcome AfterAgain(const RandomOutcome& first, RandomOutcome o, const std::string& turned = "") {
    if (o.kind == RandomOutcome::Skip) o.what += "; the kernel's step again fails or is unsound too";
    if (o.kind == RandomOutcome::Pass && first.kind == RandomOutcome::Skip &&
        first.what.rfind(kLostRefused, 0) == 0)
        return RandomOutcome::HeldToExact(std::string(kLostRefused) + "; held to its steps" + turned +
                                          " with that tool's step failed");
    if (o.kind == RandomOutcome::Pass && ToolLostThere(first)) {
        const bool cut = first.what.rfind(kKeptInside, 0) == 0;
        return RandomOutcome::HeldToExact(std::string(cut ? kKeptInside : kLeftOut) + "; held to its steps" +
                                          turned + " with that " + (cut ? "cut" : "fuse") +
                                          " made again as the kernel's plain Boolean");
    }
    return o;
}

} // namespace PartOutcomes
