// The binding of the handlers of the shift buttons, the tree, the entry pages
// and the contiguity list.
#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include "app/TFEdit.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "platform/listadesplegable.h"

void TFEdit::Enlazarentrada() {
  // A radio button's handler runs when it turns on, by the user or by code.
  for (plataforma::Botonderadio* boton : {RadioButton1, RadioButton2, RadioButton3})
    Enlazar(boton, &QRadioButton::toggled, [this, boton](bool encendido) {
      if (encendido) RadioButton1Click(boton);
    });
  TreeView1->OnChange = [this](plataforma::Nodo* nodo) { TreeView1Change(TreeView1, nodo); };
  // Keys pressed in a tree reached with nothing chosen move from the shift
  // the window works on, which stays until they land on another one.
  TreeView1->Nododereposo = [this] { return Nododelturno(); };
  TreeView1->OnKeyDown = [this](int& tecla, Qt::KeyboardModifiers modificadores) {
    TreeView1KeyDown(TreeView1, tecla, modificadores);
  };
  Enlazar(Borrar1, &QAction::triggered, &TFEdit::Borrar1Click);
  Enlazar(SpeedButton2, &QToolButton::clicked, &TFEdit::Borrar1Click);
  Enlazar(Nuevoprofesor1, &QAction::triggered, &TFEdit::Nuevoprofesor1Click);
  Enlazar(BitBtn3, &QPushButton::clicked, &TFEdit::Nuevoprofesor1Click);
  Enlazar(SpeedButton3, &QToolButton::clicked, &TFEdit::Nuevoprofesor1Click);
  Enlazar(Nuevaasignatura1, &QAction::triggered, &TFEdit::Nuevaasignatura1Click);
  Enlazar(BitBtn2, &QPushButton::clicked, &TFEdit::Nuevaasignatura1Click);
  Enlazar(SpeedButton1, &QToolButton::clicked, &TFEdit::Nuevaasignatura1Click);
  Enlazar(PageControl1, &QTabWidget::currentChanged, [this](int pagina) {
    if (PageControl1->widget(pagina) == TabSheet2) TabSheet2Show(TabSheet2);
  });
  for (plataforma::Edicion* campo : {Edit1, Edit2, Edit3, Edit4, Edit5})
    campo->OnChange = [this, campo] { Edit1Change(campo); };
  Edit1->OnKeyPress = [this](char16_t& tecla) { Edit1KeyPress(Edit1, tecla); };
  Edit3->OnKeyPress = [this](char16_t& tecla) { Edit3KeyPress(Edit3, tecla); };
  Enlazar(Button2, &QPushButton::clicked, &TFEdit::Button2Click);
  for (plataforma::Botonrapido* boton : botonesdegrilla)
    Enlazar(boton, &QToolButton::clicked, [this, boton] { SpeedButton4Click(boton); });
  ComboBox1->OnDrawItem = [this](plataforma::Lienzo& lienzo, int indice, const QRect& rectangulo) {
    ComboBox1DrawItem(ComboBox1, indice, rectangulo, lienzo);
  };
  ComboBox1->OnDropDown = [this] { ComboBox1DropDown(ComboBox1); };
  ComboBox1->OnCloseUp = [this] { ComboBox1CloseUp(ComboBox1); };
}
