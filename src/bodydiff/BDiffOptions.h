// The tolerances and switches of the body comparison. One instance serves the
// process (GetBDiffOptions); every pass reads it on each use, and the values written
// by one comparison stay for the next.
#pragma once

class BDiffOptions {
public:
    BDiffOptions() = default;
    // Note the flag order: sense, edge pairing, single edge, final pass, tolerant.
    BDiffOptions(double tolerance, double fineTolerance, bool sense, bool edgePairing, bool singleEdge,
                 bool finalPass, bool tolerant, double areaRatio);

    void SetTolerance(double v) { m_tolerance = v; }
    void SetFineTolerance(double v) { m_fineTolerance = v; }
    void SetSenseFlag(bool v) { m_sense = v; }
    void SetEdgePairingFlag(bool v) { m_edgePairing = v; }
    void SetSingleEdgeFlag(bool v) { m_singleEdge = v; }
    void SetTolerantFlag(bool v) { m_tolerant = v; }
    void SetFinalPassFlag(bool v) { m_finalPass = v; }
    void SetAreaRatio(double v) { m_areaRatio = v; }

    double GetTolerance() const { return m_tolerance; }
    double GetFineTolerance() const { return m_fineTolerance; }
    unsigned char GetSenseFlag() const { return m_sense; }
    unsigned char GetEdgePairingFlag() const { return m_edgePairing; }
    unsigned char GetSingleEdgeFlag() const { return m_singleEdge; }
    unsigned char GetTolerantFlag() const { return m_tolerant; }
    unsigned char GetSplitFlag() const { return m_split; }
    unsigned char GetFinalPassFlag() const { return m_finalPass; }
    double GetAreaRatio() const { return m_areaRatio; }

private:
    double m_tolerance = 1e-4;
    double m_fineTolerance = 1e-9;
    unsigned char m_sense = 1;
    unsigned char m_edgePairing = 0;
    unsigned char m_singleEdge = 0;
    unsigned char m_tolerant = 0;
    unsigned char m_split = 0;
    unsigned char m_finalPass = 0;
    double m_areaRatio = -1.0;
};

BDiffOptions& GetBDiffOptions();
