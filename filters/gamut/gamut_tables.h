// The NTSC colour-difference tables of the gamut limit filter. The PAL side
// uses the suite's ChromaTables and YuvInverseTables.
#pragma once
#include <cstdint>

// Magnitudes of the I and Q contributions of R, G, B (signs are applied by
// the sums): rows IR, IG, IB, QR, QG, QB.
typedef uint8_t YiqTables[6][256];
// Contributions of I and Q back to R, G, B for v = -256..255 at index v + 256:
// rows I->R, Q->R, I->G, Q->G, I->B, Q->B.
typedef int16_t YiqInverseTables[6][512];

enum YiqRow { kIR, kIG, kIB, kQR, kQG, kQB };
enum YiqInverseRow { kIToR, kQToR, kIToG, kQToG, kIToB, kQToB };

const YiqTables& GetYiqTables();
const YiqInverseTables& GetYiqInverseTables();
