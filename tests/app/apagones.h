#pragma once
// The power-cut test of the kill test's driver (tests/app/interrupciones.cpp).
// A kill keeps what the kernel holds: every call made before it is in the
// files. A power cut keeps only what was made durable. Each scenario of
// tests/app/acciones.cpp is done whole once with every file-changing call
// recorded (tests/support/grabacion.h); from the folders as the start before
// it left them, taken as durable, every state a power cut after any of its
// calls may leave (tests/support/apagon.h) is built, each distinct one once,
// and a start over each is held against the start before the action and the
// start after it, as the kill test holds a start after a kill. A state a
// power cut after the last call leaves must start as the start after: the
// action had ended, and told its user so.
#include <string>
#include <vector>

namespace prueba {

// Each scenario named (all when none): prints each state whose start held
// neither, with the call after which the power went and what it lost (the
// calls numbered once before; a fragment of a write torn by sectors with the
// bytes it covers, "7[8192,8480)"), and a line a scenario. 0 when every
// start held. Options first (tests/support/apagon.h, Limites):
//   --fragmentos N  a cut with up to N pending units (a call, or one
//                   sector's fragment of a write) loses every combination of
//                   them in turn (8); one with more is sampled, and said to be:
//   --todas N       every combination of its pending calls, each kept or lost
//                   whole, while there are up to N (12); and of its units all
//                   kept, all lost, each lost alone, each kept alone and
//   --alazar N      N random combinations (16)
//   --procesos N    starts at a time, each in folders of its own (4)
//   --contar        counts the states, starts none
//   --ambos         starts every state twice, in a fork of this process and
//                   as a new program (tests/app/corridas.h), and fails on any
//                   difference between the two
//   --estado N      writes the N-th state's folders and keeps them, starts
//                   none: for a look by hand (the start: "estado" with its
//                   folders)
int Apagones(std::vector<std::string> nombres);

}  // namespace prueba
