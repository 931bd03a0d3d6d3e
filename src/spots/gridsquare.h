#pragma once
#include "spots/bearing.h"
#include <QString>
#include <QStringView>

// The centre of a 4-character grid square ("JO22": two field letters A..R,
// two square digits). Lower-case letters are taken as upper case; anything
// else gives false and leaves lat/lon alone.
bool GridSquareCentre(QStringView grid, double &lat, double &lon);

// Bearing and distance to the centre of the spotted station's grid square.
// A square that is not one leaves both texts as they were and returns false.
bool FindHeadingGrid(const OwnLocation &home, QStringView DxGrid, QString &SpotBearing,
                     QString &SpotDistance);
