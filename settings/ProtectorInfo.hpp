#pragma once
// The attenuation data of one hearing protector, kept by name among the main options and read by
// the views that compute protected exposure levels.

#include <optional>
#include <vector>

struct ProtectorInfo {
    bool operator==(const ProtectorInfo&) const = default;

    std::vector<double> vMeanAtt;   // mean attenuation per band
    std::vector<double> vStandDev;  // standard deviation of the attenuation per band
    std::vector<double> vAPV;       // assumed protection value per band
    int nH = 0;                     // H, M and L values of the HML method
    int nM = 0;
    int nL = 0;
    int nSNR = 0;                      // single number rating
    int nNRR = 0;                      // noise reduction rating (stored from class version 1)
    int nType = 0;                     // kind of protector (stored from class version 1)
    std::optional<double> betaFactor;  // stored from class version 2
};
