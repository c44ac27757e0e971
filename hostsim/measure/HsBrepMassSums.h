// Mass properties as sums over the faces that bound a region (HsMassSums), so that the
// properties of a changed shape come from those before the change and the faces it
// took out and put in (HsMassChange), without measuring the whole shape again.
//
//   HsMassChange change(before, after);       // keeps the faces that differ only
//   double v[12];
//   if (change.Apply(massBefore, v)) ...;      // as IBody2::IGetMassProperties of after
#pragma once

#include <vector>

#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Mat.hxx>
#include <gp_XYZ.hxx>

// Measures that add up over the faces that bound a region, all taken about one point.
struct HsMassSums {
    double area = 0, volume = 0, volumeScale = 0;
    gp_XYZ areaMoment, volumeMoment;
    gp_Mat inertia;    // about the point, as the kernel's matrices of inertia
    long bounding = 0; // faces counted in as bounding the region, less those taken out

    // The middle of a box, to take sums about, and its diagonal as their scale; false
    // for a void box.
    static bool About(const Bnd_Box& box, gp_XYZ& about, double& size);
    // One face's share, as oriented, about `about` at the scale `size`; false when the
    // face cannot be measured. May throw the kernel's Standard_Failure. `byGaps`, where
    // given, is set when the share was taken on the host's closing of the wire's gaps alone
    // (the kernel's measure of the face disagrees): a share that may be off by a sliver.
    static bool OfFace(const TopoDS_Face& face, const gp_XYZ& about, double size, HsMassSums& out,
                       bool* byGaps = nullptr);
    // The sums of a shape whose twelve values (IBody2::IGetMassProperties, density 1)
    // are given, about `about`: its area moment and volume scale are not told (zero).
    static HsMassSums OfValues(const double values[12], const gp_XYZ& about);
    // Faces that bound one region have the same volume about any point, faces that close
    // only within an edge's tolerance do not: a point to measure them about again, away
    // from `about` by their scale `size`, and whether the volumes about the two agree (the
    // faces' shares about the far point summed without sign: farScale).
    static gp_XYZ FarFrom(const gp_XYZ& about, double size);
    static bool OneRegion(double volume, double farVolume, double farScale);
    // Counts p in with the face bounding as oriented (side +1), reversed (-1) or not
    // at all (0); sign -1 takes it out.
    void Count(const HsMassSums& p, int side, double sign);
    // The same, keeping in `lost` what rounding dropped from each sum, so that a total that
    // counts large shares in and takes them out again keeps the small ones whole; Kept()
    // folds it back in.
    void Count(const HsMassSums& p, int side, double sign, HsMassSums& lost);
    HsMassSums Kept(HsMassSums lost) const;
    // The twelve values; false for a region without material (its shares cancel to the
    // integration's accuracy, where a body's measures have no volume either).
    bool Values(const gp_XYZ& about, double values[12]) const;
};

// Runs measure the first time it is asked, inside a guard against the kernel's
// failures (a throw is an unsound answer), and answers what it came to then.
template <class Measure> bool HsMeasureOnce(bool& measured, bool& sound, Measure measure) {
    if (!measured) {
        measured = true;
        try {
            sound = measure();
        } catch (const Standard_Failure&) {
            sound = false;
        }
    }
    return sound;
}

// What a change of a shape did to its faces: those it put in and took out (compared as
// oriented), measured when first applied.
class HsMassChange {
public:
    HsMassChange(const TopoDS_Shape& before, const TopoDS_Shape& after);
    // The mass values after the change from those before it; false when a face cannot
    // be measured or no material is left.
    bool Apply(const double before[12], double after[12]);
    // The volume the change put in, less what it took out; false when a face cannot be
    // measured.
    bool Volume(double* change);
    // The same, false too where the faces put in and taken out bound no one region: the
    // volume of a closed change is the same about any point, while one whose faces close
    // only within an edge's tolerance (a blend's band ending across a wall thinner than it)
    // has a volume that rests on the point it is taken about. Asked before the first
    // measure, which it makes.
    bool ClosedVolume(double* change);
    // The faces the change put in and took out, until it is first measured.
    const std::vector<TopoDS_Face>& In() const { return in_; }
    const std::vector<TopoDS_Face>& Out() const { return out_; }

private:
    bool Measure();
    // Whether the faces' volume about `far` is the one about `about_`.
    bool ClosesAbout(const gp_XYZ& far, double size) const;
    // Measures the faces when first asked, then lets them go.
    bool Measured();
    std::vector<TopoDS_Face> in_, out_;
    HsMassSums sums_; // what the faces put in add, less what those taken out took
    gp_XYZ about_;
    bool measured_ = false, sound_ = false;
    bool checkClosed_ = false, closed_ = true;
};
