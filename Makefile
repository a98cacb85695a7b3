# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_SECONDS ?= 600

.PHONY: run test test-fast format-check bench fuzz deps build build-test format deb screenshots \
	network-share vm-proof voice-proof

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBOULIER_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	./build/boulier

build-test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DBOULIER_SANITIZE=ON
	cmake --build build-test -j $(JOBS)

test: build-test
	# Each test names its own time limit; --timeout is the limit of any that would not.
	ctest --test-dir build-test --output-on-failure --timeout 300 -j $(JOBS)

# Two hundred phrases in a row, each heard from its start on a sound server of its own (about
# five minutes): the one test of `make test` that runs alone, run here by itself.
voice-proof: build-test
	ctest --test-dir build-test --output-on-failure -L '^voice-proof$$'

# The unit and widget lanes only, for the edit-build-test loop: the real X server, the
# end-to-end, packaging, robustness and teachers' view lanes are left to `make test`.
test-fast: build-test
	ctest --test-dir build-test --output-on-failure --timeout 300 -j $(JOBS) -L '^(unit|widget)$$'

# The eight-seat proof over a Samba share on this machine's loopback (root; skipped where the
# kernel refuses the mount). docs/network-share.md gives the same by hand between computers.
network-share: build-test
	@./scripts/install-deps.sh --network-share
	ctest --test-dir build-test -R '^partage_reseau$$' --output-on-failure

# The class folder on Samba and NFS between virtual computers, and the recording through
# power cuts, in qemu guests of Debian's own kernel (root; long: not part of `make test`).
# CUTS= sets the number of power cuts (100). See docs/robustness.md.
vm-proof:
	@./scripts/install-deps.sh --vm-proof
	cmake -S . -B build-vm -DCMAKE_BUILD_TYPE=Release -DBOULIER_VM_PROOF=ON
	cmake --build build-vm -j $(JOBS) --target seats_tests recorder
	./tests/vm/vm-proof.sh build-vm

# A picture of every screen into build/screenshots/, the same on every run, drawn on Qt's
# off-screen platform with a 1024 x 768 screen.
screenshots: build
	rm -rf build/screenshots
	mkdir -p build/screenshots
	QT_QPA_PLATFORM=offscreen:configfile=$(CURDIR)/tools/screenshots/screen.json \
	    ./build/tools/screenshots/screenshots build/screenshots

bench:
	@./scripts/install-deps.sh --bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBOULIER_TESTS=OFF -DBOULIER_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./bench/startup.sh build-bench
	./bench/voice.sh build-bench
	./bench/series.sh build-bench
	QT_QPA_PLATFORM=offscreen ./build-bench/bench/pupils_growth
	./build-bench/bench/sharing
	./bench/suivi.sh build-bench
	./bench/robustness.sh build-bench

# The Debian package, compiled with Debian's hardening flags and checked by lintian.
DEBFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb:
	@./scripts/install-deps.sh --deb
	cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBOULIER_TESTS=OFF \
	    -DCMAKE_INSTALL_PREFIX=/usr \
	    -DCMAKE_CXX_FLAGS="$$($(DEBFLAGS) CPPFLAGS) $$($(DEBFLAGS) CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$($(DEBFLAGS) LDFLAGS)" \
	    -DCMAKE_MODULE_LINKER_FLAGS="$$($(DEBFLAGS) LDFLAGS)"
	cmake --build build-deb -j $(JOBS)
	rm -f build-deb/boulier_*.deb
	cd build-deb && cpack
	lintian --fail-on error --display-info build-deb/boulier_*.deb

fuzz:
	@./scripts/install-deps.sh --fuzz
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DBOULIER_TESTS=OFF -DBOULIER_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzz_progress_file fuzz_pupil_names fuzz_voice_file
	./tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails on any file that `make format` would change.
format-check:
	@./scripts/install-deps.sh --format
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')
