#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libglm-dev nlohmann-json3-dev libssl-dev
    libbullet-dev librecast-dev
    libsdl2-dev libsdl2-ttf-dev fonts-wqy-microhei
    libgl-dev libpng-dev libsndfile1-dev
    xvfb xauth libgl1-mesa-dri python3
    libprotobuf-dev protobuf-compiler
    libcpp-httplib-dev ca-certificates
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-16 libclang-rt-16-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi
