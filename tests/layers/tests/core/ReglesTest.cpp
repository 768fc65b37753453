#include "Aides.h"
#include "Rendu.h"
