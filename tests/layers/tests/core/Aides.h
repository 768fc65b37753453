#pragma once

#include "Partie.h"

#include <gtest/gtest.h>
