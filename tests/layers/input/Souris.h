#pragma once

#include "Regles.h"

#include <QPoint>
