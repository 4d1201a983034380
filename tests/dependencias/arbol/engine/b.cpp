#include "store/a.h"
#include "app/v.h"
#include <boost/filesystem.hpp>
