#!/usr/bin/env bash
# Installs what is missing, builds the library and runs the main job: the
# converter example on an archive that the project generates itself,
# written back as BCF 3.0 and as BCF 2.1, and the 2.1 archive read back;
# then the demo host's export and imports.
set -euo pipefail
cd "$(dirname "$0")/.."

"./scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs" --target bcf_convert bcf_generate

mkdir -p out
./build/bench/bcf_generate 50 out/sample.bcfzip
./build/examples/bcf_convert out/sample.bcfzip out/converted.bcfzip

# The same archive written as BCF 2.1, and that archive read back (through
# the upgrade into the 3.0 model).
./build/examples/bcf_convert --version 2.1 out/sample.bcfzip out/sample-2.1.bcfzip
./build/examples/bcf_convert out/sample-2.1.bcfzip

# The converter on the demo host: export the demo project as BCF 3.0, import
# that archive twice into one empty project (the second import creates
# nothing), then into the demo project itself.
cmake --build build -j "$jobs" --target kestrune_demo
./build/examples/kestrune_demo export --version 3.0 out/demo.bcf
./build/examples/kestrune_demo import out/demo.bcf out/demo.bcf
./build/examples/kestrune_demo import --into demo out/demo.bcf
