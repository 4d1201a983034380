#include "app/TFEdit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "app/imagenes.h"
#include "platform/arbol.h"
#include "platform/edicion.h"
#include "platform/listadeimagenes.h"
#include "store/directorios.h"
#include "store/indice.h"
#include "store/tablasderegistros.h"

TFEdit::TFEdit(QWidget* Owner) : plataforma::Ventanaprincipal(Owner) {
  Crearcontroles();
  directorio = tarvelo::Directoriodelfabricante();
  OnClose = [this](plataforma::Accion& accion) { FormClose(this, accion); };
}

TFEdit::~TFEdit() {
  // Streams left open by a form that never closed (a failed start, a test).
  tarvelo::Cerrararchivo(archivoprofesores);
  tarvelo::Cerrararchivo(archivoasignaturas);
}

void TFEdit::Crearcontroles() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* disposicion = new QHBoxLayout(central);

  ImageList1 = new plataforma::Listadeimagenes(this);
  ImageList1->setObjectName(QStringLiteral("ImageList1"));
  Cargarimagenesdelarbol(*ImageList1);

  TreeView1 = new plataforma::Arbol(central);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->SetImages(ImageList1);
  for (const tarvelo::Lineadeindice& turno : tarvelo::Nodosdeturnos()) {
    plataforma::Nodo* n = TreeView1->AddChild(nullptr, QString::fromStdU16String(turno.texto));
    n->SetImageIndex(tarvelo::Imagendenivel(0));
    n->SetSelectedIndex(tarvelo::Imagendenivel(0));
  }
  disposicion->addWidget(TreeView1);

  auto* pagina = new QWidget(central);
  auto* campos = new QVBoxLayout(pagina);
  Edit2 = new plataforma::Edicion(pagina);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->SetMaxLength(2);
  Edit2->Solodigitos = true;
  Edit2->setToolTip(QStringLiteral("Número mayor o igual que 1"));
  Edit3 = new plataforma::Edicion(pagina);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  Edit3->SetMaxLength(2);
  Edit3->Mayusculas = true;
  campos->addWidget(Edit2);
  campos->addWidget(Edit3);
  campos->addStretch();
  disposicion->addWidget(pagina, 1);
}

void TFEdit::FormClose(QObject*, plataforma::Accion&) {
  // The data store's part of closing: the tables and both record files go.
  // Whether to save first and clearing the working data set come before and
  // after it with the saved sets; a close after a failed read
  // (Conservararchivosdetrabajo) must keep the working files.
  Liberarprofesores();
  Liberarasignaturas();
  tarvelo::Cerrararchivo(archivoprofesores);
  tarvelo::Cerrararchivo(archivoasignaturas);
}

void TFEdit::Liberarprofesores() { tarvelo::Liberartabla(profesores, profesoresliberados); }

void TFEdit::Liberarasignaturas() { tarvelo::Liberartabla(asignaturas, asignaturasliberadas); }
