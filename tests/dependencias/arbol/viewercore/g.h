#pragma once
#include "app/v.h"
