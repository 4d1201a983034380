// The header compiles on its own: this unit includes it and nothing else, so a
// missing include or a type used whole while only declared fails the build.
#include "platform/instanciaunica.h"
