#pragma once

#include "Plateau.h"
#include "Souris.h"

#include <QString>
#include <unistd.h>
#include <vector>
