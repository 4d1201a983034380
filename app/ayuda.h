#pragma once
// The user's guide: where it lies, whether some program reads it, and what is
// said when none does.
#include <functional>
#include <string>

inline constexpr char16_t kTitulosinlector[] = u"Archivo de ayuda";
// Its second paragraph names a reader and leads to where the guide is, which
// follows on a line of its own (Textodeavisosinlector): the whole must fit
// the notice's fixed box with a path of two lines.
inline constexpr char16_t kAvisosinlector[] =
    u"Para poder acceder al documento de ayuda es necesario que esté instalado algún programa "
    u"lector de archivos PDF.\r\n\r\n"
    u"Instale uno (Evince, Okular) y abra la guía en:";
// kAvisosinlector, then where the guide (UTF-8 path) is, to open it once a
// reader is installed.
std::u16string Textodeavisosinlector(const std::string& guia);

// "Ayuda de Tarvelo.pdf" next to the running program, or in the share folder of
// an installed one (plataforma::Archivodelprograma), as a UTF-8 path.
std::string Documentodeayuda();

// Asks the desktop whether some program is registered to open PDF files
// (plataforma::Programapredeterminado) and returns at once; the answer comes
// to respuesta later, from the event loop.
void Haylectorpdf(std::function<void(bool)> respuesta);
