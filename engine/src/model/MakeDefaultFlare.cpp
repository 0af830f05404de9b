// The default flare of a new instance of a custom-flare plug-in.
#include "engine/FlareDefaults.h"

// InitElement comes first on each slot so that the values set after it stand, whatever that call
// wrote to the element.
void MakeDefaultFlare(ElementList& list) {
  // Must match the slots filled below, indexes 0 to 2.
  list.count = 3;

  FlareElement& glow = list.elements[0];
  InitElement(kGlowBall, glow);
  glow.option = 1;
  glow.anamorphic = 1;

  FlareElement& spread = list.elements[1];
  InitElement(kPolySpread, spread);
  spread.reserved1 = -2.0f;
  spread.reserved2 = 0.625f;
  spread.count = 42;
  spread.scale = 0.37f;
  spread.colour1.red = 20;
  spread.colour1.green = 30;
  spread.colour1.blue = 50;
  spread.paramA = 291;
  spread.paramB = 1458;
  spread.paramC = 437;
  spread.anamorphic = 1;

  FlareElement& star = list.elements[2];
  InitElement(kStarFilter, star);
  star.anamorphic = 1;
}
