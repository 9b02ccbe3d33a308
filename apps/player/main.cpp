#include "Player.h"

int main(int argc, char** argv) {
  return hull::player::PlayerMain(argc, argv);
}
