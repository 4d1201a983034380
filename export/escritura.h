#pragma once
// Writing an exported page to the file the user chose, and the name the save
// dialog proposes for it.
#include <string>
#include <string_view>

namespace tarvelo {

// Writes the page (the head for the title, the body, the footer) in
// ISO-8859-1 to the file, replacing it as a whole (Reemplazoatomico): 0, or
// the errno of the failure, and then an old file of that name is left whole.
// A new page gets the mode the user's umask gives; a page replaced keeps its
// mode.
int Escribirpagina(const std::string& ruta, std::u16string_view titulo, std::u16string_view cuerpo);

// The name proposed in the save dialog: a "/", which would name a folder,
// becomes "-"; a name holding a ".", which the dialog would take for the start
// of an extension and so add none, gets ".html" unless it ends so already.
std::u16string Nombrepropuesto(std::u16string_view nombre);

// What the user is told when a page could not be written: the path and the
// system's reason. Nothing is opened then.
inline constexpr std::u16string_view kTitulodepaginanoguardada = u"Guardar tarvelo";
std::u16string Textodepaginanoguardada(const std::string& ruta, int codigo);
// What the user is told, under the same title, when the page was written but
// the desktop's opener failed on it: where it is.
std::u16string Textodepaginanoabierta(const std::string& ruta);

}  // namespace tarvelo
