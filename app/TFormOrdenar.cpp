// The progress form's design, its own record readers and its background.
#include "app/TFormOrdenar.h"
#include "durable/es.h"
#include "durable/sistema.h"

#include <sys/stat.h>

#include <cerrno>

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>

#include "app/diseno.h"
#include "app/progreso.h"
#include "engine/motor.h"
#include "platform/dialogos.h"
#include "platform/fuentes.h"
#include "resources/recursos.h"
#include "store/archivosdeturno.h"
#include "store/directorios.h"
#include "store/motivos.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "viewer/abrirconsulta.h"

namespace {

// The design's sizes: the client area, and the margins that the anchors keep
// when the launch widens the form.
constexpr int kAncho = 449;
constexpr int kAlto = 131;
constexpr int kPanelx = 38, kPanely = 16, kPanelalto = 29;
constexpr int kPaneldcha = kAncho - (38 + 377);        // panel to the right edge
constexpr int kBotonancho = 85, kBotonalto = 27;
constexpr int kBotondcha = kAncho - (328 + 85);         // button to the right edge
constexpr int kBotonabajo = kAlto - (90 + 27);          // button to the bottom edge
constexpr int kEtiquetax = 40, kEtiquetay = 56;
constexpr int kIndicadorx = 272, kIndicadorancho = 23, kIndicadoralto = 17;

const QColor kAzulmarino(0, 0, 128);
const QColor kInfobk(255, 255, 225);  // the system's tooltip yellow

}  // namespace

TFormOrdenar::TFormOrdenar(QWidget* Owner) : plataforma::Formulario(Owner) {
  setObjectName(QStringLiteral("FormOrdenar"));
  // No border, no title bar: the form lies over the main window's page.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  resize(kAncho, kAlto);
  setFont(plataforma::Fuente(QStringLiteral("MS Sans Serif"), 11));
  SetCaption(QStringLiteral("Organizando un nuevo tarvelo..."));
  if (Owner && Owner->isWindow()) SetCaption(Owner->windowTitle());

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  Panel1->setAutoFillBackground(true);
  QPalette amarillo = Panel1->palette();
  amarillo.setColor(QPalette::Window, kInfobk);
  Panel1->setPalette(amarillo);
  auto* dentro = new QVBoxLayout(Panel1);
  dentro->setContentsMargins(2, 2, 2, 2);
  ProgressBar1 = new QProgressBar(Panel1);
  ProgressBar1->setAccessibleName(QStringLiteral("Progreso"));
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  dentro->addWidget(ProgressBar1);

  BitBtn1 = new QPushButton(recursos::Iconodetener(), QStringLiteral("Detener"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setAutoDefault(false);
  // The picture to the right of the caption.
  BitBtn1->setLayoutDirection(Qt::RightToLeft);
  Ponerhint(BitBtn1, QStringLiteral("Detener"));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(10);

  Label1 = new QLabel(QStringLiteral("Procesando la información..."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  QPalette azul = Label1->palette();
  azul.setColor(QPalette::WindowText, kAzulmarino);
  Label1->setPalette(azul);

  Label2 = new QLabel(QString::fromStdU16String(tarvelo::Indicadordeprogreso(1)), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setTextFormat(Qt::PlainText);
  Label2->setAlignment(Qt::AlignCenter);
  QFont simbolos;
  simbolos.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  simbolos.setPixelSize(16);
  Label2->setFont(simbolos);
  QPalette rojo = Label2->palette();
  rojo.setColor(QPalette::WindowText, Qt::red);
  Label2->setPalette(rojo);

  Buscar = tarvelo::Buscarordenaciones;
  Completar = [](tarvelo::completa::Busquedacompleta& busqueda) { return busqueda.Buscar(); };
  Limitedelacompleta = tarvelo::Limitedebusqueda;
  Lanzar = [](std::function<bool()> tarea) {
    return std::async(std::launch::async, std::move(tarea));
  };
  Consultar = [this](QWidget* propietario, std::int32_t turno) {
    tarvelo::Abrirconsultatrasgenerar(propietario, turno, carpetas);
  };
  Conectar(Timer1, &QTimer::timeout, this, &TFormOrdenar::Timer1Timer);
  Conectar(BitBtn1, &QPushButton::clicked, this, &TFormOrdenar::BitBtn1Click);
}

TFormOrdenar::~TFormOrdenar() {
  tarvelo::Cerrararchivo(archivoprofesores);
  tarvelo::Cerrararchivo(archivoasignaturas);
}

void TFormOrdenar::resizeEvent(QResizeEvent* evento) {
  plataforma::Formulario::resizeEvent(evento);
  // The panel stretches with the form; the button keeps to its right and
  // bottom edges.
  Panel1->setGeometry(kPanelx, kPanely, std::max(0, width() - kPanelx - kPaneldcha), kPanelalto);
  BitBtn1->setGeometry(width() - kBotondcha - kBotonancho, height() - kBotonabajo - kBotonalto,
                       kBotonancho, kBotonalto);
  // The status line has room for its longest text; the indicator follows it
  // where that text would reach past the indicator's place.
  const QFontMetrics medida(Label1->font());
  int largo = 0;
  for (const QString& texto : {QStringLiteral("Se han determinado: 6 ordenaciones. Continúa..."),
                               QStringLiteral("Se han determinado: 6 ordenaciones. (f.20)"),
                               QString::fromStdU16String(std::u16string(tarvelo::kBusquedacompleta))})
    largo = std::max(largo, medida.horizontalAdvance(texto) + 4);
  const int indicador = std::max(kIndicadorx, kEtiquetax + largo + 8);
  Label1->setGeometry(kEtiquetax, kEtiquetay, indicador - 8 - kEtiquetax, kIndicadoralto);
  Label2->setGeometry(indicador, kEtiquetay - 2, kIndicadorancho, kIndicadoralto + 4);
}

void TFormOrdenar::showEvent(QShowEvent* evento) {
  plataforma::Formulario::showEvent(evento);
  // What the owner shows under the form becomes the form's background.
  fondo = QPixmap();
  if (QWidget* dueno = Owner(); dueno && dueno->isVisible()) {
    const QRect area(dueno->mapFromGlobal(geometry().topLeft()), size());
    if (dueno->rect().contains(area)) fondo = dueno->grab(area);
  }
}

void TFormOrdenar::paintEvent(QPaintEvent* evento) {
  if (fondo.isNull()) {
    plataforma::Formulario::paintEvent(evento);
    return;
  }
  QPainter pintor(this);
  pintor.drawPixmap(0, 0, fondo);
}

template <class Registro>
bool TFormOrdenar::Leerarchivo(int& archivo, const char* nombre,
                               tarvelo::Tabladeregistros<Registro>& tabla,
                               std::u16string_view fallodeapertura,
                               std::u16string_view fallodelectura) {
  tarvelo::Cerrararchivo(archivo);
  // Read-only and never created; a path that is not absolute would name a
  // file of the working folder.
  const std::string ruta = tarvelo::Directoriodedatos() + nombre;
  int error = ENOENT;
  if (ruta.starts_with('/')) archivo = tarvelo::es::Abrirdatos(ruta, false, error);
  if (archivo < 0) {
    plataforma::Servicio().Mostrarmensaje(tarvelo::Textodeaperturaorden(fallodeapertura, ruta, error));
    return false;
  }
  error = 0;
  if (tarvelo::Leertabla(archivo, tabla, error) == tarvelo::Lectura::fallida) {
    // A file refused before it was read, for holding more records than a
    // shift can have, is named with its size and why; any other failure with
    // the system's cause.
    struct stat st;
    if (error == EFBIG && tarvelo::sistema::Estado(archivo, &st) == 0)
      plataforma::Servicio().Mostrarmensaje(std::u16string(fallodelectura) + u"\n" + tarvelo::Utf8aUtf16(ruta) +
                                            u"\n" + tarvelo::Motivodearchivo(ruta, error, std::uint64_t(st.st_size)));
    else
      plataforma::Servicio().Mostrarmensaje(tarvelo::Textodelecturaorden(fallodelectura, ruta, error));
    tarvelo::Cerrararchivo(archivo);
    return false;
  }
  return true;
}

bool TFormOrdenar::Leerprofesores() {
  return Leerarchivo(archivoprofesores, tarvelo::Archivosdelturno(turno).profesores, profesores,
                     tarvelo::kAperturaprofesoresorden, tarvelo::kLecturaprofesores);
}

bool TFormOrdenar::Leerasignaturas() {
  if (!Leerarchivo(archivoasignaturas, tarvelo::Archivosdelturno(turno).asignaturas, asignaturas,
                   tarvelo::kAperturaasignaturasorden, tarvelo::kLecturaasignaturas))
    return false;
  // A file without a whole record stays open until the form goes.
  if (asignaturas.cantidad > 0) tarvelo::Cerrararchivo(archivoasignaturas);
  return true;
}
