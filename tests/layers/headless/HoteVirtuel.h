#pragma once

#include "Regles.h"
#include "Rendu.h"
