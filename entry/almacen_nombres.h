#pragma once
// The names typed for a teacher or a subject before they are stored (trimmed
// by Recortarnombre, entry/validacion.h): refused when the tree and its index
// file could not show them as they are stored.
#include <string>
#include <string_view>

namespace tarvelo {

// False when the name holds a control character (C0, DEL or C1) or half of a
// surrogate pair: a line break would split a line of the index file, and the
// index keeps no such character, so the node could not name its record.
bool Nombreescribible(std::u16string_view texto);

// False when a surname holds ", ": a teacher's node is split at its first
// ", " into surname and first name, so the node would name nobody.
bool Apellidoseparable(std::u16string_view apellido);

}  // namespace tarvelo
