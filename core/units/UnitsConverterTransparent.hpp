#pragma once
// Converters that show values as stored, with a fixed unit text: percentages, times, forces, meteo
// quantities ... Their unit type and quantity are their own and never change.

#include <string>

#include "core/units/UnitsConverter.hpp"

class UnitsConverterTransparent : public UnitsConverter {
public:
    // The unit text is the one the selection for the unit type gives ("dB" for 0).
    UnitsConverterTransparent(int ownUnitType, int ownQuantity, bool vibration);

    double convert(const double& value) override;

protected:
    // Replaces the selection's text; the text must outlive the converter.
    void setFixedUnitText(const std::wstring& text) { setUnitText(text); }

    int ownUnitType;
};

class UnitsConverterUnitless : public UnitsConverterTransparent {
public:
    UnitsConverterUnitless();
};

class UnitsConverterPerc : public UnitsConverterTransparent {
public:
    UnitsConverterPerc();
};

class UnitsConverterPerm : public UnitsConverterTransparent {
public:
    UnitsConverterPerm();
};

class UnitsConverterTime : public UnitsConverterTransparent {
public:
    UnitsConverterTime();
};

class UnitsConverterPa2h : public UnitsConverterTransparent {
public:
    UnitsConverterPa2h();
};

class UnitsConverterForce : public UnitsConverterTransparent {
public:
    UnitsConverterForce();
};

class UnitsConverterFreq : public UnitsConverterTransparent {
public:
    UnitsConverterFreq();
};

class UnitsConverterDistance : public UnitsConverterTransparent {
public:
    UnitsConverterDistance();
};

class UnitsConverterPNL : public UnitsConverterTransparent {
public:
    UnitsConverterPNL();
};

class UnitsConverterPNLT : public UnitsConverterTransparent {
public:
    UnitsConverterPNLT();
};

class UnitsConverterEPNL : public UnitsConverterTransparent {
public:
    UnitsConverterEPNL();
};

// Transducer sensitivity: V per m/s² for an acceleration sensor, else V/Pa.
class UnitsConverterPAK : public UnitsConverterTransparent {
public:
    explicit UnitsConverterPAK(bool accelerationSensor);
};

// A weather quantity, by its quantity code.
class UnitsConverterMeteo : public UnitsConverterTransparent {
public:
    explicit UnitsConverterMeteo(int meteoQuantityCode);

private:
    std::wstring meteoUnitText;
};

// One fixed unit type, shown with the text its selection gives; it can tell whether the application's
// unit setting (acoustic or vibration, by `vibration`) still asks for that unit type.
class UnitsConverterSingle : public UnitsConverterTransparent {
public:
    UnitsConverterSingle(int unitType, bool vibration, bool bindApplication = true);

    // True when no application setting is bound or it holds this converter's unit type.
    bool isCurrentUnitType() const;

private:
    bool boundToApplication;
};
