#include "app/v.h"
#include "viewer/f.h"
