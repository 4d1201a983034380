// The checks of a subject being applied: the rules are entry/'s; here the
// page is read, and a refusal is shown with the focus on its field.
#include <QCheckBox>

#include "app/TFEdit.h"
#include "entry/analisisglobal.h"
#include "entry/validacion.h"
#include "platform/arbol.h"
#include "platform/dialogos.h"
#include "platform/edicion.h"
#include "platform/listadesplegable.h"
#include "store/codigodegrupo.h"

namespace {

std::u16string Textode(const plataforma::Edicion* e) { return e->Text().toStdU16String(); }

}  // namespace

bool TFEdit::Validarasignatura(tarvelo::Asignatura& registro) {
  tarvelo::Paginadeasignatura pagina;
  pagina.profesoractual = profesoractual;
  pagina.nombre = Textode(Edit1);
  pagina.anio = Textode(Edit2);
  pagina.division = Textode(Edit3);
  pagina.horas = Textode(Edit4);
  pagina.maximo = Textode(Edit5);
  for (std::size_t s = 0; s < casillas.size(); ++s) pagina.casillas[s] = casillas[s]->isChecked();
  pagina.contiguidad = ComboBox1->currentIndex();
  pagina.haynodo = TreeView1->Selected() != nullptr;
  pagina.nivel = pagina.haynodo ? TreeView1->Selected()->Level() : 0;

  auto rechazar = [this](tarvelo::Comprobacion c) {
    const tarvelo::Avisodevalidacion& aviso = tarvelo::Avisode(c);
    plataforma::Servicio().Aviso(this, std::u16string(aviso.titulo), std::u16string(aviso.texto));
    plataforma::Edicion* const campos[] = {nullptr, Edit1, Edit2, Edit3, Edit4, Edit5};
    if (plataforma::Edicion* campo = campos[static_cast<int>(aviso.foco)]) campo->setFocus();
    return false;
  };

  const tarvelo::Comprobacion c = tarvelo::Comprobarpagina(pagina, registro);
  // From the name check on, the page shows the trimmed name.
  if (c != tarvelo::Comprobacion::profesor) Edit1->SetText(QString::fromStdU16String(pagina.nombre));
  if (c != tarvelo::Comprobacion::ninguna) return rechazar(c);

  const std::int32_t cambio = tarvelo::Buscarasignaturaigual(asignaturas, registro);
  if (cambio >= 0 &&
      plataforma::Mensaje(this, std::u16string(tarvelo::kPreguntadecambio),
                          std::u16string(tarvelo::kTitulodecambio), plataforma::Botones::sino,
                          plataforma::Icono::pregunta, 0) != plataforma::Respuesta::si) {
    Deshabilitarcasillas();
    return false;
  }

  // The page has passed the group checks, so this shows nothing and gives
  // the code just stored; should it ever refuse, its message has been shown.
  const std::int32_t codigo = Codigodegrupo(-1);
  if (codigo == tarvelo::kSingrupo) return false;
  const std::int32_t libres = tarvelo::Analisisglobal(asignaturas, registro, cambio, [&] {
    Marcarhorasbloqueadas(-1, codigo);
    return bloqueadas;
  });
  // The table is whole again before the user is told.
  if (libres == 0) return rechazar(tarvelo::Comprobacion::analisisglobal);
  return true;
}
