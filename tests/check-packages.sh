#!/usr/bin/env bash
# Builds the packages (the two Windows ZIPs and the four Debian packages) and checks them as a
# user would meet them:
#   - the Windows ZIP (quadratic-<version>-win64.zip) holds quadratic.exe, input.txt and the
#     guide; unpacked, its quadratic.exe runs under Wine on its own input.txt;
#   - the Debian package installs /usr/bin/quadratic; unpacked into a scratch root, the program
#     runs there on the bundled example;
#   - quadratic.exe carries a version resource with the project's version, a Russian
#     description, the company and the copyright;
#   - the ZIP holds the license as LICENSE.txt with CR LF line ends;
#   - the Debian package installs the copyright file, the changelog and the manual pages,
#     depends on libc6 alone, and lintian finds no error and no warning in it, nor in the
#     library's packages libquadratic1 and libquadratic-dev (tests/check-library.sh builds
#     against those), nor in python3-quadratic;
#   - the Python module, unpacked with the library from their packages, imports and passes the
#     ufuncs' tests against the library it was unpacked with.
# Expects the Windows build and a running Wine server (WINEPREFIX and TMPDIR set as for it), as
# the stages windows and wine.start of tests/checks leave them.
# shellcheck source=tests/lib.sh
source "$(dirname "$0")/lib.sh"
begin_check "package check" packages

# The expected console of a run on 1 -3 2, as Windows-1251 bytes.
expected_console() {
    printf 'Коэффициенты успешно считаны: a = 1.00, b = -3.00, c = 2.00\nДва корня: 2.00 и 1.00\nДанные успешно записаны в файл!\n' \
        | iconv -f UTF-8 -t CP1251
}

echo "-- Windows ZIP"
cmake --build --preset windows --target package >/dev/null
zip=$root/build-windows/quadratic-$version-win64.zip
[ -f "$zip" ] || fail "no $zip"
listing=$(cmake -E tar tf "$zip")
echo "$listing"
for name in quadratic.exe input.txt guide-ru.txt LICENSE.txt; do
    grep -qx "quadratic-$version-win64/$name" <<<"$listing" || fail "the ZIP lacks $name"
done
(cd "$scratch" && cmake -E tar xf "$zip")
unpacked=$scratch/quadratic-$version-win64
head -c 3 "$unpacked/guide-ru.txt" | cmp -s - <(printf '\xEF\xBB\xBF') || fail "the guide has no byte-order mark"
grep -q $'\r$' "$unpacked/guide-ru.txt" || fail "the guide's lines do not end CR LF"
cmp -s "$unpacked/LICENSE.txt" <(sed 's/$/\r/' LICENSE) || fail "LICENSE.txt is not the license with CR LF line ends"
if ! grep -q "^В Windows" "$unpacked/guide-ru.txt" || grep -q "^В Linux" "$unpacked/guide-ru.txt"; then
    fail "the ZIP's guide is not the one for Windows"
fi
(cd "$unpacked" && timeout 120 wine quadratic.exe </dev/null >"$scratch/windows-console.txt")
cmp -s "$scratch/windows-console.txt" <(expected_console | sed 's/$/\r/') || fail "quadratic.exe from the ZIP printed something else"
cmp -s "$unpacked/output.txt" examples/output.txt || fail "quadratic.exe from the ZIP wrote another output.txt"

echo "-- version resources"
# Each value given must be one of the strings of the version resource of the file $1.
expect_version_resource() {
    local file=$1 resource value
    shift
    resource=$(wrestool -x --raw -t 16 "$file" | iconv -c -f UTF-16LE -t UTF-8 | tr '\0' '\n')
    for value in "$@"; do
        grep -qxF "$value" <<<"$resource" || fail "the version resource of $(basename "$file") lacks '$value'"
    done
}
copyright="Copyright (c) 2026 The quadratic developers. MIT License"
expect_version_resource "$root/build-windows/quadratic.exe" "Решение квадратного уравнения" "$version" \
    "The quadratic developers" "$copyright"
expect_version_resource "$root/build-windows/libquadratic-$abi.dll" "Correctly rounded roots of quadratic equations" \
    "$version" "libquadratic-$abi.dll" "$copyright"
echo "quadratic.exe and libquadratic-$abi.dll: description, company, copyright and versions carry $version"

echo "-- Debian package"
cmake --preset release >/dev/null
cmake --build --preset release --target package >/dev/null
deb=$(ls "$root"/build/release/quadratic_"$version"_*.deb)
contents=$(dpkg-deb -c "$deb")  # whole, before grep -q may stop reading and break the pipe
echo "$contents"
for path in usr/bin/quadratic usr/share/doc/quadratic/copyright usr/share/doc/quadratic/changelog.gz \
    usr/share/man/man1/quadratic.1.gz usr/share/man/ru/man1/quadratic.1.gz; do
    grep -q " \./$path\$" <<<"$contents" || fail "the package does not install /$path"
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" =~ ^libc6(\ \(.*\))?$ ]] || fail "the package depends on '$depends', not on the C library alone"
python_deb=$(ls "$root"/build/release/python3-quadratic_"$version"_*.deb 2>/dev/null) \
    || fail "no python3-quadratic package: build/release finds no Python 3 or NumPy's headers
  (python3-dev, python3-numpy)"
library_deb=$(ls "$root"/build/release/libquadratic"$abi"_"$version"_*.deb)
development_deb=$(ls "$root"/build/release/libquadratic-dev_"$version"_*.deb)
echo "-- lintian, on the program's package, the library's two and the Python module's"
for package in "$deb" "$library_deb" "$development_deb" "$python_deb"; do
    lintian "${lintian_options[@]}" "$package" || fail "lintian finds errors or warnings in $package"
done
echo "-- the library's packages as a distribution ships them"
for package in "$library_deb" "$development_deb"; do
    [ "$(dpkg-deb -f "$package" Multi-Arch)" = same ] || fail "$(basename "$package") is not Multi-Arch: same"
done
# The symbols file names exactly the exported functions, each with the version node it has.
dpkg-deb -x "$library_deb" "$scratch/library-root"
packaged_library=$(ls "$scratch"/library-root/usr/lib/*/libquadratic.so."$abi".*)
dpkg-deb --ctrl-tarfile "$library_deb" | tar -x -O ./symbols >"$scratch/symbols"
listed=$(sed -n 's/^ \([^ ]*\) [0-9.]*$/\1/p' "$scratch/symbols" | sort)
# (nm names a version node's own symbol bare; the symbols file as dpkg-gensymbols writes it.)
exported=$(nm -D --defined-only --with-symbol-versions "$packaged_library" \
    | awk '{print $2 == "A" ? $3 "@" $3 : $3}' | sed 's/@@*/@/' | sort)
[ "$listed" = "$exported" ] || fail "the symbols file and the library's exports differ: $(diff <(echo "$listed") <(echo "$exported"))"
head -1 "$scratch/symbols" | grep -qx "libquadratic.so.$abi libquadratic$abi #MINVER#" || fail "the symbols file's first line: $(head -1 "$scratch/symbols")"
# pkg-config's file gives the system's folders as they are, which pkg-config leaves out.
dpkg-deb -x "$development_deb" "$scratch/development-root"
pc_folder=$(dirname "$(find "$scratch/development-root" -name quadratic.pc)")
flags=$(PKG_CONFIG_PATH=$pc_folder pkg-config --cflags --libs quadratic | sed "s/ *$//")
[ "$flags" = "-lquadratic" ] || fail "pkg-config gives '$flags' for the Debian package, not -lquadratic alone"
# The packaged library's debug information, under its build ID, beside the packages.
build_id=$(readelf -n "$packaged_library" | sed -n 's/^ *Build ID: //p')
debug_file=$root/build/release/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$debug_file" ] || fail "no debug information for the packaged library's build ID $build_id"
readelf -S --wide "$debug_file" | grep -q ' \.debug_info ' || fail "$debug_file holds no debug information"
echo "Multi-Arch: same; the symbols file lists the $(wc -l <<<"$listed") exports; pkg-config: $flags; debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
dpkg-deb -x "$deb" "$scratch/debian-root"
guide=$scratch/debian-root/usr/share/doc/quadratic/guide-ru.txt
if ! grep -q "^В Linux" "$guide" || grep -q "^В Windows" "$guide"; then
    fail "the package's guide is not the one for Linux"
fi
mkdir -p "$scratch/debian-run"
cp examples/input.txt "$scratch/debian-run/"
(cd "$scratch/debian-run" && timeout 60 "$scratch/debian-root/usr/bin/quadratic" </dev/null >"$scratch/debian-console.txt")
cmp -s "$scratch/debian-console.txt" <(expected_console) || fail "the installed program printed something else"
cmp -s "$scratch/debian-run/output.txt" examples/output.txt || fail "the installed program wrote another output.txt"
echo "-- the Python module from its package"
python_root=$scratch/python-root
dpkg-deb -x "$python_deb" "$python_root"
dpkg-deb -x "$library_deb" "$python_root"
multiarch_lib=$(ls -d "$python_root"/usr/lib/*-linux-gnu)
dist_packages=$python_root/usr/lib/python3/dist-packages
answer=$(cd "$scratch" && LD_LIBRARY_PATH=$multiarch_lib PYTHONPATH=$dist_packages \
    /usr/bin/python3 -c "import quadratic; print(quadratic.real_roots(1, -3, 2))")
[ "$answer" = "(2, 1.0, 2.0)" ] || fail "the packaged module answered '$answer' for 1 -3 2"
(cd "$scratch" && LD_LIBRARY_PATH=$multiarch_lib PYTHONPATH=$dist_packages PYTHONDONTWRITEBYTECODE=1 \
    QUADRATIC_LIBRARY=$multiarch_lib/libquadratic.so.$abi QUADRATIC_VERSION=$version \
    /usr/bin/python3 -m pytest -q "$root/tests/python/test_ufuncs.py") || fail "the packaged module fails its tests"
[ "$(cd "$scratch" && PYTHONPATH=$dist_packages LD_LIBRARY_PATH=$multiarch_lib /usr/bin/python3 -c \
    'import quadratic; print(quadratic.__file__)')" = "$dist_packages/quadratic/__init__.py" ] \
    || fail "the tests took another module quadratic than the packaged one"
echo "packages checked"
