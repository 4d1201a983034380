// The blocked-slot mask of the subject being entered.
#include "app/TFEdit.h"

// The group and teacher slot checks that block a slot are not built yet:
// until they are, every slot counts as free.
void TFEdit::Marcarhorasbloqueadas(std::int32_t, std::int32_t) { bloqueadas.fill(0); }
