// The one export macro of the converter library. The library is built
// with hidden visibility and a version script that keeps only the names
// of namespace BCFConverter; what carries this macro is the exported face.

#ifndef KESTRUNE_KESTRUNEEXPORT_H_
#define KESTRUNE_KESTRUNEEXPORT_H_

#define KESTRUNE_EXPORT __attribute__((visibility("default")))

#endif  // KESTRUNE_KESTRUNEEXPORT_H_
