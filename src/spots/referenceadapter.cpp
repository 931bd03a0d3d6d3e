/*
 * Answers reference lookups by handing them to the tables of ReferenceData or to free bearing
 * functions. Bearing and FindHeadingGrid compute from home() at each call, while FindHeadingState
 * and FindHeading take what the tables hold. Output pointers must not be null.
 */
#include "spots/referenceadapter.h"
#include "program/core.h"
#include "program/program.h"
#include "spots/gridsquare.h"
#include "spots/referencedata.h"
#include "spots/spottext.h"

ReferenceAdapter::ReferenceAdapter(Program &program) : program_(program) {}

OwnLocation ReferenceAdapter::home() const
{
    return ownLocationOf(program_.core().settings);
}

void ReferenceAdapter::FindLotw(QStringView call, bool *lotw, bool *eqsl)
{
    const Settings &s = program_.core().settings;
    LotwList &members = program_.referenceData().members();
    // The lookup leaves both answers in the list object, so they are read right after it, before
    // another lookup replaces them.
    members.FindLotw(call, s.ShowLotw, s.ShowEqsl);
    *lotw = members.SpotLotwUser();
    *eqsl = members.SpotEqslUser();
}

QString ReferenceAdapter::DxCountryName(QStringView prefix)
{
    return program_.referenceData().countries().DxCountryName(prefix);
}

bool ReferenceAdapter::Bearing(double latitude, double longitude, QString *bearing,
                               QString *distance)
{
    const BearingFigures f = BearingNumbers(home(), latitude, longitude);
    // Without valid figures both output texts keep what they held.
    if (!f.valid)
        return false;
    *bearing = bearingTextOf(f.degrees);
    *distance = distanceTextOf(f.distance);
    return true;
}

bool ReferenceAdapter::FindHeadingGrid(QStringView grid, QString *bearing, QString *distance)
{
    // The leading :: picks the free function; without it the name would mean this method.
    return ::FindHeadingGrid(home(), grid, *bearing, *distance);
}

bool ReferenceAdapter::FindHeadingState(QStringView state, QString *bearing, QString *distance)
{
    return program_.referenceData().states().FindHeadingState(state, *bearing, *distance);
}

bool ReferenceAdapter::FindHeading(QStringView prefix, QString *bearing, QString *distance)
{
    SpotText::setText(prefix_, prefix);
    return program_.referenceData().countries().FindHeading(prefix_, *bearing, *distance);
}
