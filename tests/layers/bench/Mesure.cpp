#include "Aides.h"
#include "Partie.h"

#include <benchmark/benchmark.h>
