# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run test bench deps build build-test format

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
	./bench/suivi.sh build-bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
