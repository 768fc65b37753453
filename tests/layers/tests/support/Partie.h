#pragma once

#include "HoteVirtuel.h"

#include <QObject>
