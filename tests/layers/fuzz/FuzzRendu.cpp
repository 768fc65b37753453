#include "Rendu.h"
#include "Replay.h"
