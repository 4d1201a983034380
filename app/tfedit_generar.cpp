// The main window's start of a generation run: "Generar" on the page
// "Tarvelos" and in the menu.
#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "app/TFEdit.h"
#include "app/TFormOrdenar.h"
#include "app/progreso.h"
#include "platform/dialogos.h"
#include "store/protegidos.h"

void TFEdit::Enlazargeneracion() {
  Enlazar(BitBtn4, &QPushButton::clicked, &TFEdit::BitBtn4Click);
  Enlazar(Generar1, &QAction::triggered, &TFEdit::Generar1Click);
}

void TFEdit::BitBtn4Click(QObject*) { Ordenarturno(); }

void TFEdit::Generar1Click(QObject*) {
  guardado = false;
  PageControl1->setCurrentIndex(2);
  Ordenarturno();
}

void TFEdit::Ordenarturno() {
  BitBtn4->setEnabled(false);
  BitBtn5->setEnabled(false);
  // Both buttons come back however the launch ends.
  struct Reactivar {
    TFEdit& f;
    ~Reactivar() {
      f.BitBtn4->setEnabled(true);
      f.BitBtn5->setEnabled(true);
    }
  } reactivar{*this};
  auto ordenar = std::make_unique<TFormOrdenar>(this);
  // Over the lower part of the "Tarvelos" page, as wide as the pages, its
  // bottom edge four button heights above the window's.
  const QRect ventana = frameGeometry();
  const QPoint pagina = TabSheet3->mapToGlobal(QPoint(0, 0));
  ordenar->resize(PageControl1->width() - 4, ordenar->height());
  ordenar->move(pagina.x() + 1,
                ventana.y() + ventana.height() - ordenar->height() - 4 * BitBtn4->height());
  ordenar->turno = turno;
  ordenar->carpetas = &Carpetasdedialogos();
  if (!ordenar->Leerprofesores() || !ordenar->Leerasignaturas())
    return;  // a reader that failed has told the user
  tarvelo::Verificararchivodeturno(ordenar->turno);
  // Both files must hold records, and the subjects something to place.
  if (ordenar->profesores.cantidad != 0 && ordenar->asignaturas.cantidad != 0 &&
      tarvelo::Haydatosqueordenar(ordenar->asignaturas.registros)) {
    ordenar->Timer1->start();
    ordenar->ShowModal();
    // A new timetable is a change of the set, whatever started the run.
    if (ordenar->escrito) guardado = false;
  } else {
    plataforma::Mensaje(this, std::u16string(tarvelo::kNadaqueordenar),
                        std::u16string(tarvelo::kTituloordenar), plataforma::Botones::aceptar,
                        plataforma::Icono::informacion);
  }
}
