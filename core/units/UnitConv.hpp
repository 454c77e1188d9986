#pragma once
// Unit conversions: small function objects that turn one double into another (a level into a linear
// value, a linear value into a level, metric into non-metric, sone into phon, speeds, rotation, angle).
// A units converter owns one of them and applies it to every value shown.

class UnitConv {
public:
    virtual ~UnitConv() = default;
    virtual double operator()(const double& x) const = 0;
};

// The reference-based classes carry `ref`, a dB offset given at construction.

// --- Basic forms ---------------------------------------------------------------------------------

class TransparentConv : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class DbToLin : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class DbToLin10 : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class LinToDb : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class LinToDb10 : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class LinToDb10Ex : public LinToDb10 {
public:
    double operator()(const double& x) const override;
};

class LinToDbEx : public LinToDb {
public:
    double operator()(const double& x) const override;
};

class LinAbsToDbEx : public LinToDbEx {
public:
    double operator()(const double& x) const override;
};

class DbToLinRef : public DbToLin {
public:
    explicit DbToLinRef(double r) : ref(r) {}
    double operator()(const double& x) const override;
    double ref;
};

class DbToLinRef10 : public DbToLin10 {
public:
    explicit DbToLinRef10(double r) : ref(r) {}
    double operator()(const double& x) const override;
    double ref;
};

class LinToDbRef : public LinToDb {
public:
    explicit LinToDbRef(double r) : ref(r) {}
    double operator()(const double& x) const override;
    double ref;
};

class LinToDbRefEx : public LinToDbRef {
public:
    using LinToDbRef::LinToDbRef;
    double operator()(const double& x) const override;
};

class LinAbsToDbRefEx : public LinToDbRefEx {
public:
    using LinToDbRefEx::LinToDbRefEx;
    double operator()(const double& x) const override;
};

// A sound-intensity level to W/m². The level's sign gives the direction of the flow and is kept; its
// magnitude follows the intensity level rule, 10^(|x|/10) times the reference intensity. `ref` is the
// reference given as an amplitude-type offset like the rest of the family (20·log10(1e-12) = -240), so
// 120 dB gives 1 W/m².
class IntensityDbToLin : public DbToLinRef {
public:
    using DbToLinRef::DbToLinRef;
    double operator()(const double& x) const override;
};

// --- Vibration levels to linear values (0 dB at 1e-6 m/s², 1e-9 m/s, 1e-12 m) ----------------------

class AccDbToLinMetric : public DbToLinRef {
public:
    using DbToLinRef::DbToLinRef;
    double operator()(const double& x) const override;
};

class VelDbToLinMetric : public DbToLinRef {
public:
    using DbToLinRef::DbToLinRef;
    double operator()(const double& x) const override;
};

class DilDbToLinMetric : public DbToLinRef {
public:
    using DbToLinRef::DbToLinRef;
    double operator()(const double& x) const override;
};

class AccDbToLinNonMetric : public DbToLinRef {
public:
    using DbToLinRef::DbToLinRef;
    double operator()(const double& x) const override;
};

class VelDbToLinNonMetric : public DbToLinRef {
public:
    using DbToLinRef::DbToLinRef;
    double operator()(const double& x) const override;
};

class DilDbToLinNonMetric : public DbToLinRef {
public:
    using DbToLinRef::DbToLinRef;
    double operator()(const double& x) const override;
};

class AccDbToLinMetric10 : public DbToLinRef10 {
public:
    using DbToLinRef10::DbToLinRef10;
    double operator()(const double& x) const override;
};

class VelDbToLinMetric10 : public DbToLinRef10 {
public:
    using DbToLinRef10::DbToLinRef10;
    double operator()(const double& x) const override;
};

class DilDbToLinMetric10 : public DbToLinRef10 {
public:
    using DbToLinRef10::DbToLinRef10;
    double operator()(const double& x) const override;
};

class AccDbToLinNonMetric10 : public DbToLinRef10 {
public:
    using DbToLinRef10::DbToLinRef10;
    double operator()(const double& x) const override;
};

class VelDbToLinNonMetric10 : public DbToLinRef10 {
public:
    using DbToLinRef10::DbToLinRef10;
    double operator()(const double& x) const override;
};

class DilDbToLinNonMetric10 : public DbToLinRef10 {
public:
    using DbToLinRef10::DbToLinRef10;
    double operator()(const double& x) const override;
};

// --- Linear vibration values to levels --------------------------------------------------------------

class AccLinToDbMetric : public LinToDbRef {
public:
    using LinToDbRef::LinToDbRef;
    double operator()(const double& x) const override;
};

class VelLinToDbMetric : public LinToDbRef {
public:
    using LinToDbRef::LinToDbRef;
    double operator()(const double& x) const override;
};

class DilLinToDbMetric : public LinToDbRef {
public:
    using LinToDbRef::LinToDbRef;
    double operator()(const double& x) const override;
};

// x in g.
class AccLinToDbNonMetric : public LinToDbRef {
public:
    using LinToDbRef::LinToDbRef;
    double operator()(const double& x) const override;
};

class AccLinAbsToDbMetricEx : public AccLinToDbMetric {
public:
    using AccLinToDbMetric::AccLinToDbMetric;
    double operator()(const double& x) const override;
};

class VelLinAbsToDbMetricEx : public VelLinToDbMetric {
public:
    using VelLinToDbMetric::VelLinToDbMetric;
    double operator()(const double& x) const override;
};

class DilLinAbsToDbMetricEx : public DilLinToDbMetric {
public:
    using DilLinToDbMetric::DilLinToDbMetric;
    double operator()(const double& x) const override;
};

// --- Metric to non-metric linear values ---------------------------------------------------------------

class AccLinMetricToLinNonMetric : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class VelLinMetricToLinNonMetric : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class DilLinMetricToLinNonMetric : public UnitConv {
public:
    double operator()(const double& x) const override;
};

// --- Other conversions -------------------------------------------------------------------------------

class RPMToRPS : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class RadiansToDegrees : public UnitConv {
public:
    double operator()(const double& x) const override;
};

// Loudness in sone to loudness level in phon.
class SoneToPhon : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class SpeedKmhToMs : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class SpeedKmhToMph : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class SpeedMphToKmh : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class SpeedMphToMs : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class SpeedMsToKmh : public UnitConv {
public:
    double operator()(const double& x) const override;
};

class SpeedMsToMph : public UnitConv {
public:
    double operator()(const double& x) const override;
};
