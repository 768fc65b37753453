#pragma once

#include "Souris.h"

#include <QImage>
