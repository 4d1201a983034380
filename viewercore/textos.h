#pragma once
// The viewer's captions and the messages it shows outside its file readers.
// Message boxes are given as the dialog service's boxes: the form sets the
// owner and hands them to plataforma::Servicio().Mensaje.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialogos.h"

namespace tarvelo {

// The caption before the owner's is taken.
inline constexpr std::u16string_view kTitulodeconsulta = u"Consulta  - ";

// The caption kept from the owner followed by " - Turno mañana", " - Turno
// tarde" or " - Turno noche" (any shift but 1 and 2).
std::u16string Titulodeconsulta(std::u16string_view titulo, std::int32_t turno);

// The title of a shift on printed sheets and exported pages: "Turno Mañana",
// "Turno Tarde", and "Turno Noche" for any other value (0 before a shift is
// chosen).
std::u16string Nombredeturno(std::int32_t turno);

// The data folder as the viewer finds it: 0 for a folder (a symbolic link
// to one counts), ENOENT when none is there (nothing, a relative path, or
// no folder), else the errno of a look that failed, which says nothing of it.
int Mirarcarpetadeconsulta(const std::string& directorio);

// The data folder missing when the viewer is made: caption "Error", warning
// icon, OK. The viewer is then not built. With a code (a look at it that
// failed), the system's text follows on a line of its own.
plataforma::Cuadrodemensaje Cuadrodecarpetainaccesible(const std::string& directorio, int codigo = 0);

// A page switched while no shift is chosen: caption "Indicar el Turno",
// information icon, OK.
plataforma::Cuadrodemensaje Cuadrodeturnosinelegir();

// The viewer could not be shown at the end of a generation run: caption
// "Aviso", information icon, OK.
plataforma::Cuadrodemensaje Cuadrodeconsultafallida();

// The help document and the notice shown first when no program opens PDF
// files (notice dialog, caption kTitulodeayuda).
inline constexpr std::u16string_view kDocumentodeayuda = u"Ayuda de Tarvelo.pdf";
inline constexpr std::u16string_view kTitulodeayuda = u"Archivo de ayuda";
std::u16string Textodeayudasinlector();
// The notice, under the same caption, when a reader is named but the
// desktop's opener fails on the guide: where the guide is (UTF-8 path).
std::u16string Textodeayudanoabierta(const std::string& ruta);

}  // namespace tarvelo
