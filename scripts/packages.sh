# Sourced by the build and test scripts: makes sure the Debian packages named
# in "$@" are installed. As root it installs what is missing with apt-get;
# otherwise it names what is missing and stops.
zeph_require_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null || {
            echo "apt-get could not install: ${missing[*]}" >&2
            exit 1
        }
    else
        echo "Missing Debian packages: ${missing[*]}" >&2
        echo "Install them (sudo apt-get install ${missing[*]}) or run this script as root." >&2
        exit 1
    fi
}

ZEPH_BUILD_PACKAGES=(cmake make g++ pkg-config libncurses-dev libiscsi-dev)
ZEPH_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libiscsi-bin tgt tmux clang libclang-rt-14-dev man-db groff-base dpkg-dev)
