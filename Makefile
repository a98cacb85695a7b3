# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_SECONDS ?= 600

.PHONY: run test bench fuzz deps build build-test format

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
	ctest --test-dir build-test --output-on-failure -j $(JOBS)

bench:
	@./scripts/install-deps.sh --bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBOULIER_TESTS=OFF -DBOULIER_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./bench/startup.sh build-bench
	./bench/robustesse.sh build-bench

fuzz:
	@./scripts/install-deps.sh --fuzz
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DBOULIER_TESTS=OFF -DBOULIER_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzz_progress_file fuzz_pupil_names
	./tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
